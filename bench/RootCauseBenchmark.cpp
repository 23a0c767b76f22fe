// The Root Cause Engine on a synthetic dense graph: every ordered pair of diagnoses is offered
// to three rules and most pairs get one or more edges, so rule evaluation, edge
// de-duplication, scoring and the best-path search all run at their largest. Edges run mostly
// from lower to higher positions, so the first few diagnoses are roots that reach nearly
// everything; the back edges among the others make cycles for the path search.
#include "pipeline/AnalysisClock.h"
#include "rootcause/engine/RootCauseEngine.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using telvora::model::Diagnosis;
using telvora::rootcause::RelationshipMatch;
using telvora::rootcause::RootCauseRule;
using telvora::rootcause::RootCauseRuleContext;

// A small deterministic mix of the two positions, the same on every run.
std::uint32_t pairHash(std::size_t a, std::size_t b, std::uint32_t salt) {
    // The two positions have different multipliers, so (1, 2) and (2, 1) do not simply mirror each
    // other, and the salt gives each rule its own pattern. The shifts below fold high bits into
    // the low ones, which matter most to the small remainders taken by the rules.
    std::uint32_t h =
        static_cast<std::uint32_t>(a * 2654435761u) ^ static_cast<std::uint32_t>(b * 40503u) ^ salt;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Reads the number after the last dot, so diagnosis.synthetic.12 gives 12. It depends on the id
// format set in syntheticDiagnoses; an id without digits there makes stoul throw.
std::size_t positionOf(const Diagnosis& d) {
    return static_cast<std::size_t>(std::stoul(d.id.substr(d.id.rfind('.') + 1)));
}

// Fields repeat with different periods, so diagnoses share some values but not whole profiles.
// Number 12 is critical with confidence 72, signal.shared.2 and tag-0.
std::vector<Diagnosis> syntheticDiagnoses(std::size_t count) {
    static const char* const severities[] = {"critical", "high", "medium", "low"};
    std::vector<Diagnosis> diagnoses;
    for (std::size_t i = 0; i < count; ++i) {
        Diagnosis d;
        d.id = "diagnosis.synthetic." + std::to_string(i);
        d.title = "Synthetic finding " + std::to_string(i);
        d.status = "problem";
        d.severity = severities[i % 4];
        d.confidence = 60 + static_cast<double>(i % 41);
        d.summary = "Summary " + std::to_string(i);
        d.probableCause = "Cause " + std::to_string(i);
        d.userImpact = "Impact " + std::to_string(i % 7);
        d.recommendedAction = "Action";
        d.estimatedFixTime = "5–10 minutes";
        d.relatedSignalIds = {"signal." + std::to_string(i),
                              "signal.shared." + std::to_string(i % 5)};
        d.category = "windowsUpdate";
        d.tags = {{"windows-update", "tag-" + std::to_string(i % 3)}};
        // The day runs from 10 to 29, so it always has two digits and exists in April.
        d.evidence = {{{"signal." + std::to_string(i), "Observed", static_cast<double>(i),
                        "2024-04-" + std::to_string(10 + i % 20) + "T08:00:00Z"}}};
        diagnoses.push_back(std::move(d));
    }
    return diagnoses;
}

// Builds a rule that accepts about one in keepOneIn of the pairs allowed by direction; 1 accepts
// all of them. The lambda copies its settings, so the rule can outlive this call.
RootCauseRule syntheticRule(std::string id, double priority, std::string relationship,
                            std::uint32_t salt, std::uint32_t keepOneIn, bool backEdges) {
    RootCauseRule rule;
    rule.id = std::move(id);
    rule.name = rule.id;
    rule.priority = priority;
    // The tag that every synthetic diagnosis carries.
    rule.sourceTags = {{"windows-update"}};
    rule.match = [relationship, salt, backEdges,
                  keepOneIn](const Diagnosis& s, const Diagnosis& t,
                             const RootCauseRuleContext&) -> std::optional<RelationshipMatch> {
        const std::size_t from = positionOf(s);
        const std::size_t to = positionOf(t);
        // Without back edges a higher position never points to a lower one. With them, positions 0
        // to 7 are still spared: 20 to 9 may match, 20 to 5 may not.
        if (from > to && (!backEdges || to < 8)) return std::nullopt;
        const std::uint32_t h = pairHash(from, to, salt);
        if (h % keepOneIn != 0) return std::nullopt;
        // The number lies between 40 and 100. A hash of 130 passes a one-in-two rule, and 130 % 61
        // = 8 gives 48.
        return RelationshipMatch{relationship, 40 + static_cast<double>(h % 61),
                                 "Synthetic relationship.",
                                 std::vector<std::string>{s.relatedSignalIds[0]}};
    };
    return rule;
}

void rootCauseEngineDenseGraph(benchmark::State& state) {
    telvora::rootcause::RootCauseInput input;
    input.scanId = "bench";
    input.computerName = "PC";
    input.scanDate = "2024-05-01T10:00:00Z";
    const auto diagnoses = syntheticDiagnoses(static_cast<std::size_t>(state.range(0)));
    // The last rule keeps one in one, so every pair from a lower to a higher position matches at
    // least once: 50 × 49 / 2 = 1,225 pairs for 50 diagnoses. Only the blocks rule adds back
    // edges, and so cycles.
    const std::vector<telvora::rootcause::RootCauseRule> rules = {
        syntheticRule("root-cause.synthetic.causes", 250, "causes", 1, 2, false),
        syntheticRule("root-cause.synthetic.blocks", 200, "blocks", 2, 3, true),
        syntheticRule("root-cause.synthetic.contributes", 150, "contributes_to", 3, 1, false)};
    input.diagnoses = diagnoses;
    input.rules = rules;
    telvora::pipeline::SystemClock clock;
    std::size_t edges = 0;
    std::size_t problems = 0;
    std::size_t related = 0;
    for (auto _ : state) {
        auto output = telvora::rootcause::runRootCauseEngine(input, 0, clock);
        edges = output.graph.edges.size();
        problems = output.problems.size();
        // Cleared on each pass, so the counter shows the total of one run and not a sum over all
        // iterations.
        related = 0;
        for (const auto& problem : output.problems)
            related += problem.relatedDiagnoses.size();
        benchmark::DoNotOptimize(output);
    }
    state.counters["edges"] = static_cast<double>(edges);
    state.counters["problems"] = static_cast<double>(problems);
    state.counters["related"] = static_cast<double>(related);
}

BENCHMARK(rootCauseEngineDenseGraph)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
