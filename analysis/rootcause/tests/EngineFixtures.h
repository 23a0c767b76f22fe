/*
 * Drives the engine with rules, clock and input that a test controls. A test lists links between
 * diagnosis ids, turns them into a rule whose match looks the pair up, and passes rules and
 * diagnoses to one function that fills the input and runs the engine. Two helpers then reduce the
 * output to ids, in their given order, for comparison.
 */
#pragma once

#include "pipeline/AnalysisClock.h"
#include "rootcause/RootCauseRule.h"
#include "rootcause/engine/RootCauseEngine.h"
#include "rootcause/tests/DiagnosisFixtures.h"

#include <string>
#include <utility>
#include <vector>

// Rules and clocks for driving the Root Cause Engine from hand-made diagnoses.
namespace telvora::rootcause::testing {

// With defaults after the two ids, a link can be written as just source and target.
struct Link {
    std::string source;
    std::string target;
    std::string relationship = "causes";
    double confidence = 90;
    std::string explanation = "because";
    std::vector<std::string> evidenceIds = {};
};

// A rule that answers exactly its links, with no filters.
inline RootCauseRule linkRule(std::string id, double priority, std::vector<Link> links) {
    RootCauseRule rule;
    rule.id = std::move(id);
    rule.name = rule.id;
    rule.priority = priority;
    // Links are captured by value, so the rule can outlive this call. Direction counts, and of two
    // links for the same pair the first wins.
    rule.match = [links](const model::Diagnosis& s, const model::Diagnosis& t,
                         const RootCauseRuleContext&) -> std::optional<RelationshipMatch> {
        for (const auto& link : links)
            if (link.source == s.id && link.target == t.id)
                return RelationshipMatch{link.relationship, link.confidence, link.explanation,
                                         link.evidenceIds};
        return std::nullopt;
    };
    return rule;
}

// Wall clock fixed at zero; the monotonic clock advances 12.5 ms per reading.
class SteppingClock final : public pipeline::AnalysisClock {
public:
    std::int64_t nowEpochMs() const override { return 0; }
    double monotonicMs() const override {
        // The first reading is 1012.5 and the next 1025, so a measured time depends on how many
        // readings are taken, not on the machine.
        reading_ += 12.5;
        return reading_;
    }

private:
    // Mutable because the reading method is const yet has to advance.
    mutable double reading_ = 1000;
};

inline RootCauseOutput runEngine(std::vector<model::Diagnosis> diagnoses,
                                 std::vector<RootCauseRule> rules,
                                 RootCauseOptionOverrides options = {},
                                 std::optional<std::string> scanDate = std::nullopt,
                                 std::int64_t nowEpochMs = 0) {
    RootCauseInput input;
    input.scanId = "scan-1";
    input.computerName = "PC-01";
    input.scanDate = std::move(scanDate);
    input.diagnoses = diagnoses;
    input.rules = rules;
    input.options = options;
    // A new clock per run makes each run start from the same reading. The nowEpochMs argument is
    // passed separately and doesn't change this clock's wall time of zero.
    SteppingClock clock;
    return runRootCauseEngine(input, nowEpochMs, clock);
}

inline std::vector<std::string> relatedIds(const model::Problem& problem) {
    std::vector<std::string> ids;
    for (const auto& related : problem.relatedDiagnoses)
        ids.push_back(related.diagnosis.id);
    return ids;
}

inline std::vector<std::string> problemIds(const RootCauseOutput& output) {
    std::vector<std::string> ids;
    for (const auto& problem : output.problems)
        ids.push_back(problem.id);
    return ids;
}

} // namespace telvora::rootcause::testing
