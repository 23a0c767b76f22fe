/*
 * Checks how the engine turns diagnoses into a graph. Eligible diagnoses become nodes, rules are
 * asked about ordered source and target pairs, and accepted answers become edges that are reduced
 * to one per relationship, weakened when observations lie far apart, and sorted. Most tests call
 * runEngine with linkRule, which answers from a fixed table, so the outcome depends on the engine
 * and not on real rules. A faulty rule is recorded and the run goes on, whereas invalid options or
 * identifiers end it with an AnalysisError.
 */
#include "pipeline/AnalysisError.h"
#include "rootcause/tests/EngineFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace telvora::rootcause {
namespace {

using testing::diagnosis;
using testing::evidenceAt;
using testing::idsOf;
using testing::Link;
using testing::linkRule;
using testing::runEngine;
using testing::withCategory;
using testing::withTags;

TEST(RootCauseGraph, NoDiagnosesGiveAnEmptyRun) {
    const auto output = runEngine({}, {linkRule("r", 1, {})});
    EXPECT_TRUE(output.problems.empty());
    EXPECT_TRUE(output.ungroupedDiagnoses.empty());
    EXPECT_TRUE(output.candidates.empty());
    EXPECT_TRUE(output.graph.nodes.empty());
    EXPECT_TRUE(output.graph.edges.empty());
    // Comparing the whole struct requires the remaining fields to keep their defaults. The exact
    // 12.5 is possible only because the fixture run is timed by something repeatable rather than
    // real elapsed time.
    model::RootCauseMetadata expected;
    expected.scanId = "scan-1";
    expected.processingTimeMs = 12.5;
    EXPECT_EQ(output.metadata, expected);
}

TEST(RootCauseGraph, HealthyAndNoneSeverityDiagnosesStayOutUnlessAsked) {
    // H has high severity, so only its status can keep it out; N covers the other reason, a
    // severity of "none".
    auto healthy = diagnosis("H", "high");
    healthy.status = "healthy";
    const std::vector<model::Diagnosis> diagnoses = {diagnosis("N", "none"), healthy,
                                                     diagnosis("A")};
    // The rule links A to both excluded diagnoses, so letting either one in would create an edge
    // and a problem.
    const auto rule = linkRule("r", 1, {{"A", "H"}, {"A", "N"}});
    auto output = runEngine(diagnoses, {rule});
    EXPECT_TRUE(output.problems.empty());
    // A has no partner left and is reported as ungrouped instead of heading a problem.
    EXPECT_EQ(idsOf(output.ungroupedDiagnoses), std::vector<std::string>{"A"});
    EXPECT_EQ(output.metadata.diagnosisCount, 1);

    RootCauseOptionOverrides options;
    options.includeHealthyDiagnoses = true;
    output = runEngine(diagnoses, {rule}, options);
    EXPECT_EQ(output.metadata.nodeCount, 3);
    EXPECT_EQ(output.metadata.edgeCount, 2);
    ASSERT_EQ(output.problems.size(), 1u);
    // The related ids come out as H, N although the input lists N first.
    EXPECT_EQ(testing::relatedIds(output.problems[0]), (std::vector<std::string>{"H", "N"}));
}

TEST(RootCauseGraph, FiltersAreTestedBeforeTheRuleIsCalled) {
    // The table would also accept C as a source. C has no matching category, so a missing edge
    // from C proves that the filter works.
    RootCauseRule rule = linkRule("r", 1, {{"A", "B"}, {"C", "B"}});
    // Category filters ignore case and surrounding spaces: this one fits both "windowsupdate" and
    // "WINDOWSUPDATE".
    rule.sourceCategories = {{" WindowsUpdate "}};
    // One listed tag is enough, since B has no "other" tag; tags too are compared without regard
    // to case or outer spaces.
    rule.targetTags = {{"Pending-Reboot", "other"}};
    const auto output = runEngine({withCategory(diagnosis("A"), "windowsupdate"),
                                   withTags(diagnosis("B"), {" pending-reboot"}), diagnosis("C"),
                                   withCategory(withTags(diagnosis("D"), {}), "WINDOWSUPDATE")},
                                  {rule});
    // Sources A and D pass; the only target that passes is B.
    EXPECT_EQ(output.metadata.evaluatedRuleCount, 2);
    // The two evaluated pairs are A to B and D to B. The table holds no entry for D, so only the
    // first one matches.
    EXPECT_EQ(output.metadata.matchedRuleCount, 1);
    ASSERT_EQ(output.graph.edges.size(), 1u);
    EXPECT_EQ(output.graph.edges[0].sourceDiagnosisId, "A");
}

TEST(RootCauseGraph, EdgesCarryTheMatchAndItsRule) {
    const auto output =
        runEngine({diagnosis("diagnosis.Disk.Low"), diagnosis("diagnosis.update.fails")},
                  {linkRule("root-cause.Disk--Blocks", 42,
                            {{"diagnosis.Disk.Low",
                              "diagnosis.update.fails",
                              "blocks",
                              88,
                              "  Low disk blocks updates.  ",
                              {"s.b", "s.A", "s.b", "s.a"}}})});
    ASSERT_EQ(output.graph.edges.size(), 1u);
    const RootCauseEdge& edge = output.graph.edges[0];
    // Each part of the id is lowered and its separators become a single hyphen, so "Disk--Blocks"
    // turns into "disk-blocks". The ruleId field below keeps the original spelling.
    EXPECT_EQ(edge.id,
              "edge.diagnosis-disk-low.blocks.diagnosis-update-fails.root-cause-disk-blocks");
    EXPECT_EQ(edge.relationship, "blocks");
    EXPECT_EQ(edge.confidence, 88);
    EXPECT_EQ(edge.ruleId, "root-cause.Disk--Blocks");
    EXPECT_EQ(edge.rulePriority, 42);
    EXPECT_EQ(edge.explanation, "Low disk blocks updates.");
    // The repeated "s.b" is dropped and the rest sorted, with case kept apart: "s.A" and "s.a"
    // both stay. The capital comes first here, the reverse of the b, B order expected of nodes.
    EXPECT_EQ(edge.evidenceIds, (std::vector<std::string>{"s.A", "s.a", "s.b"}));
}

TEST(RootCauseGraph, OneEdgePerSourceTargetAndRelationship) {
    struct Case {
        const char* name;
        RootCauseRule first;
        RootCauseRule second;
        std::string kept;
    };
    // Both rules give the same source, target and relationship, so they compete for one edge and
    // differ only in priority, confidence or id.
    const auto rule = [](std::string id, double priority, double confidence) {
        return linkRule(std::move(id), priority, {{"A", "B", "causes", confidence}});
    };
    const std::vector<Case> cases = {
        {"higher priority", rule("rule.high", 10, 70), rule("rule.low", 5, 90), "rule.high"},
        {"then higher confidence", rule("rule.x", 5, 70), rule("rule.y", 5, 90), "rule.y"},
        {"then collated rule id", rule("rule.B", 5, 70), rule("rule.a", 5, 70), "rule.a"},
    };
    for (const auto& c : cases) {
        // Running both rule orders shows that the winner is chosen by comparison and not by which
        // rule came first.
        for (const bool reversed : {false, true}) {
            auto output = reversed
                              ? runEngine({diagnosis("A"), diagnosis("B")}, {c.second, c.first})
                              : runEngine({diagnosis("A"), diagnosis("B")}, {c.first, c.second});
            ASSERT_EQ(output.graph.edges.size(), 1u) << c.name;
            EXPECT_EQ(output.graph.edges[0].ruleId, c.kept) << c.name;
            // The losing answer still counts as a match; duplicates are removed after counting.
            EXPECT_EQ(output.metadata.matchedRuleCount, 2) << c.name;
        }
    }
    // Another relationship between the same two is a separate edge.
    auto output =
        runEngine({diagnosis("A"), diagnosis("B")}, {linkRule("r1", 1, {{"A", "B", "causes"}}),
                                                     linkRule("r2", 1, {{"A", "B", "blocks"}})});
    ASSERT_EQ(output.graph.edges.size(), 2u);
    EXPECT_EQ(output.graph.edges[0].relationship, "blocks");
}

TEST(RootCauseGraph, EdgesAreOrderedBySourceTargetRelationshipAndRule) {
    // A rule answers one relationship per pair; the second rule adds the other kind.
    auto output = runEngine(
        {diagnosis("b"), diagnosis("A"), diagnosis("c")},
        {linkRule("r", 1, {{"c", "A"}, {"b", "c", "contributes_to"}, {"A", "c"}, {"b", "A"}}),
         linkRule("q", 1, {{"b", "c", "blocks"}})});
    std::vector<std::string> order;
    for (const auto& edge : output.graph.edges)
        order.push_back(edge.sourceDiagnosisId + ">" + edge.targetDiagnosisId + ":" +
                        edge.relationship);
    // Source is compared first, then target, then relationship, which places b>c:blocks before
    // b>c:contributes_to. A tie on all three cannot occur, because only one such edge is kept.
    EXPECT_EQ(order, (std::vector<std::string>{"A>c:causes", "b>A:causes", "b>c:blocks",
                                               "b>c:contributes_to", "c>A:causes"}));
    EXPECT_EQ(idsOf({output.graph.nodes[0].diagnosis, output.graph.nodes[1].diagnosis,
                     output.graph.nodes[2].diagnosis}),
              (std::vector<std::string>{"A", "b", "c"}));
}

TEST(RootCauseGraph, BadMatchesAndThrowingRulesBecomeRuleErrors) {
    // Builds a rule that gives one fixed answer, whatever its faults, so each case can break a
    // single requirement.
    const auto answering = [](std::string id, RelationshipMatch match) {
        RootCauseRule rule;
        rule.id = std::move(id);
        rule.priority = 1;
        rule.match = [match](const model::Diagnosis& s, const model::Diagnosis&,
                             const RootCauseRuleContext&) -> std::optional<RelationshipMatch> {
            // Answering only for source A keeps the reverse pair, B to A, silent and gives exactly
            // one error per rule.
            if (s.id != "A") return std::nullopt;
            return match;
        };
        return rule;
    };
    RootCauseRule throwing;
    throwing.id = "rule.d";
    throwing.match = [](const model::Diagnosis&, const model::Diagnosis& t,
                        const RootCauseRuleContext&) -> std::optional<RelationshipMatch> {
        // Throws only for the pair A to B, for the same reason.
        if (t.id == "B") throw std::runtime_error("rule exploded");
        return std::nullopt;
    };
    // The rules are passed in mixed order, while the errors are expected by rule id, so the list
    // also checks sorting. A confidence just over the limit (101), NaN, an explanation of nothing
    // but whitespace and the reserved duplicate_of relationship are each refused.
    const auto output = runEngine(
        {diagnosis("B"), diagnosis("A")},
        {throwing, answering("rule.c", {"duplicate_of", 90, "dup", {}}),
         answering("rule.b", {"causes", 90, " \t ", {}}),
         answering("rule.a", {"causes", 101, "too sure", {}}),
         answering("rule.nan", {"causes", std::numeric_limits<double>::quiet_NaN(), "x", {}}),
         linkRule("rule.ok", 0, {{"A", "B", "blocks", 80}})});
    const std::vector<model::RootCauseRuleError> expected = {
        {"rule.a", "A", "B",
         "Rule rule.a returned an invalid confidence. Expected a value between 0 and 100."},
        {"rule.b", "A", "B", "Rule rule.b returned an empty explanation."},
        {"rule.c", "A", "B",
         "Rule rule.c returned duplicate_of. Duplicate relationships must be created by the "
         "deduplication engine."},
        {"rule.d", "A", "B", "rule exploded"},
        {"rule.nan", "A", "B",
         "Rule rule.nan returned an invalid confidence. Expected a value between 0 and 100."},
    };
    EXPECT_EQ(output.ruleErrors, expected);
    EXPECT_EQ(output.metadata.ruleErrorCount, 5);
    // The valid rule keeps its edge although it has priority 0 and runs beside five failures.
    ASSERT_EQ(output.graph.edges.size(), 1u);
    EXPECT_EQ(output.graph.edges[0].ruleId, "rule.ok");
    // Refused answers are not counted as matches; only rule.ok is.
    EXPECT_EQ(output.metadata.matchedRuleCount, 1);
}

TEST(RootCauseGraph, DistantObservationsWeakenTheRelationship) {
    // Makes a diagnosis with a single dated evidence item, so its observation time is unambiguous.
    const auto at = [](std::string id, std::string observedAt) {
        auto d = diagnosis(std::move(id));
        d.evidence = {{evidenceAt("s", std::move(observedAt))}};
        return d;
    };
    struct Case {
        const char* name;
        model::Diagnosis source;
        model::Diagnosis target;
        std::optional<std::string> scanDate;
        double confidence;
        bool reduced;
    };
    // The rule's confidence is 90 and stays so up to and including 7 days. The cut goes in steps,
    // not in proportion: 10 and 19 days both give 74, and 40 days gives 54. An undated end borrows
    // the scan date, 4 days away in one case and 19 in the other. When neither end has a usable
    // date, nothing is compared and 90 stands, which is also what month 13 leads to.
    const std::vector<Case> cases = {
        {"7 days apart",
         at("A", "2024-05-01T00:00:00Z"),
         at("B", "2024-05-08T00:00:00Z"),
         {},
         90,
         false},
        {"10 days apart",
         at("A", "2024-05-01T00:00:00Z"),
         at("B", "2024-05-11T00:00:00Z"),
         {},
         74,
         true},
        {"40 days apart",
         at("A", "2024-04-01T00:00:00Z"),
         at("B", "2024-05-11T00:00:00Z"),
         {},
         54,
         true},
        {"neither dated", diagnosis("A"), diagnosis("B"), {}, 90, false},
        {"undated end at the scan date", at("A", "2024-04-01T00:00:00Z"), diagnosis("B"),
         "2024-04-05T00:00:00Z", 90, false},
        {"undated end at a distant scan date", at("A", "2024-04-01T00:00:00Z"), diagnosis("B"),
         "2024-04-20T00:00:00Z", 74, true},
        {"unparseable scan date falls back to now", at("A", "1970-01-03T00:00:00Z"), diagnosis("B"),
         "not a date", 90, false},
        {"an unparseable evidence date is no date", at("A", "2024-13-01T00:00:00Z"), diagnosis("B"),
         "2024-05-01T00:00:00Z", 90, false},
    };
    for (const auto& c : cases) {
        const auto output =
            runEngine({c.source, c.target}, {linkRule("r", 1, {{"A", "B"}})}, {}, c.scanDate, 0);
        ASSERT_EQ(output.graph.edges.size(), 1u) << c.name;
        EXPECT_EQ(output.graph.edges[0].confidence, c.confidence) << c.name;
        // The note is appended to the rule's own explanation and never replaces it.
        EXPECT_EQ(output.graph.edges[0].explanation,
                  c.reduced ? "because Telvora reduced relationship confidence because the "
                              "supporting observations are not temporally close."
                            : "because")
            << c.name;
    }
}

TEST(RootCauseGraph, RulesSeeTheNodesInCollatedOrder) {
    std::vector<std::string> seen;
    std::optional<std::string> scanDate;
    RootCauseRule spy;
    spy.id = "spy";
    // The lambda writes to locals by reference, which works because the run finishes before they
    // go out of scope. It returns no match, so it only observes.
    spy.match = [&](const model::Diagnosis&, const model::Diagnosis&,
                    const RootCauseRuleContext& context) -> std::optional<RelationshipMatch> {
        seen = idsOf(*context.diagnoses);
        scanDate = context.scanDate;
        return std::nullopt;
    };
    runEngine({diagnosis("b"), diagnosis("B"), diagnosis("a")}, {spy}, {}, "2024-01-01");
    // Byte order would put "B" first; collation gives a, b, B, and rules see that order instead of
    // the input order b, B, a.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "B"}));
    EXPECT_EQ(scanDate, "2024-01-01");
}

TEST(RootCauseGraph, InvalidInputAndOptionsStopTheRun) {
    struct Case {
        const char* name;
        RootCauseOptionOverrides options;
        std::string message;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Applies one change to otherwise default options, so each case fails for a single reason.
    auto options = [](auto change) {
        RootCauseOptionOverrides o;
        change(o);
        return o;
    };
    // NaN and infinity are listed beside plain range errors because a simple comparison can miss
    // them. The depth is held as a number that may have a fraction, which is why 2.5 has to be
    // refused explicitly.
    const std::vector<Case> cases = {
        {"edge confidence below", options([](auto& o) { o.minimumEdgeConfidence = -1; }),
         "minimumEdgeConfidence must be between 0 and 100."},
        {"edge confidence above", options([](auto& o) { o.minimumEdgeConfidence = 100.5; }),
         "minimumEdgeConfidence must be between 0 and 100."},
        {"edge confidence NaN", options([&](auto& o) { o.minimumEdgeConfidence = nan; }),
         "minimumEdgeConfidence must be between 0 and 100."},
        {"root score infinite", options([&](auto& o) { o.minimumRootScore = infinity; }),
         "minimumRootScore must be a finite number."},
        {"depth 0", options([](auto& o) { o.maximumTraversalDepth = 0; }),
         "maximumTraversalDepth must be an integer greater than or equal to 1."},
        {"depth 2.5", options([](auto& o) { o.maximumTraversalDepth = 2.5; }),
         "maximumTraversalDepth must be an integer greater than or equal to 1."},
        {"negative weight", options([](auto& o) { o.scoringWeights.blocks = -1; }),
         "Root Cause Engine weight blocks must be a finite positive number."},
        {"NaN weight", options([&](auto& o) { o.scoringWeights.duplicatePenalty = nan; }),
         "Root Cause Engine weight duplicatePenalty must be a finite positive number."},
    };
    for (const auto& c : cases) {
        try {
            runEngine({diagnosis("A")}, {}, c.options);
            // ADD_FAILURE does not leave the function, so the remaining cases still run after one
            // fails to throw.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const pipeline::AnalysisError& error) {
            EXPECT_EQ(error.what(), c.message) << c.name;
        }
    }
    // Zero is the lower limit for a weight and is accepted; only values below it are refused.
    EXPECT_NO_THROW(
        runEngine({diagnosis("A")}, {}, options([](auto& o) { o.scoringWeights.severity = 0; })));
    // The root score has to be finite but has no lower bound, so a negative minimum is valid.
    EXPECT_NO_THROW(
        runEngine({diagnosis("A")}, {}, options([](auto& o) { o.minimumRootScore = -5; })));

    // Calls the engine directly, because runEngine supplies a scan id of its own. An id made only
    // of whitespace counts as missing.
    RootCauseInput input;
    input.scanId = " \t";
    testing::SteppingClock clock;
    EXPECT_THROW(
        {
            try {
                runRootCauseEngine(input, 0, clock);
            } catch (const pipeline::AnalysisError& error) {
                EXPECT_STREQ(error.what(), "Root Cause Engine requires a scanId.");
                // The inner handler checks the message and must rethrow, otherwise EXPECT_THROW
                // would see no exception and fail.
                throw;
            }
        },
        pipeline::AnalysisError);
    try {
        // A blank diagnosis id ends the run; the diagnosis is not merely skipped, as a healthy one
        // is.
        runEngine({diagnosis("  ")}, {});
        ADD_FAILURE() << "blank node id accepted";
    } catch (const pipeline::AnalysisError& error) {
        EXPECT_STREQ(error.what(),
                     "A diagnosis cannot be added to the root cause graph without an identifier.");
    }
}

} // namespace
} // namespace telvora::rootcause
