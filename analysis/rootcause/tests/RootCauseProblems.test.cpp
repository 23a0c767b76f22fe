/*
 * Runs small hand-built diagnoses and link rules through the engine and checks the candidate
 * scores, the chosen roots, the paths to related findings, and the text, order and counts of the
 * result. A test states its causal graph as links of source, target, relationship and confidence,
 * passes them to runEngine with the diagnoses, and reads everything from the one output. Two
 * limits shape many expectations: a link under 60 is scored but not followed, and a candidate
 * needs a minimum score to become a root. A diagnosis built from its id alone counts as high with
 * confidence 90, so the worked numbers depend on those fixture defaults.
 */
#include "rootcause/tests/EngineFixtures.h"

#include <gtest/gtest.h>

namespace telvora::rootcause {
namespace {

using testing::diagnosis;
using testing::idsOf;
using testing::Link;
using testing::linkRule;
using testing::relatedIds;
using testing::runEngine;
using testing::withCategory;
using testing::withSignals;
using testing::withTags;

// Expected when a root has no related finding, even if a link too weak to follow leaves it.
const char* const kNoConsequence =
    "Aucune conséquence directe suffisamment fiable n’a été reliée à ce diagnostic.";
// Expected when a causal link under the limit points at the root: too weak to dethrone it, but
// worth telling the reader.
const char* const kWeakerIncoming =
    "D’autres relations causales entrantes ont été détectées, mais elles n’étaient pas assez "
    "fortes pour remplacer cette cause principale.";

// Returns a reference into the output, which must outlive it. A missing id throws, so a lost
// candidate fails the test instead of being compared as an empty one.
const RootCauseCandidate& candidateOf(const RootCauseOutput& output, const std::string& id) {
    for (const auto& candidate : output.candidates)
        if (candidate.diagnosisId == id) return candidate;
    throw std::logic_error("no candidate " + id);
}

// A: high, 90, two distinct signals, every specificity item.
//   outgoing  30 x 0.8 (causes B at 80) + 24 x 0.5 (blocks C at 50) = 36
//   severity  8 x 1 (B critical) + 8 x 0.5 (C medium)                = 12
//   evidence  min(2 / 3, 1) x 8 = 5.333...;  confidence 0.9 x 10 = 9;  specificity 6
//   score 68.33. B: 9 - 0.8 x 25 = -11. C: 9 - 0.5 x 25 = -3.5.
// Only A -> B reaches 60: one problem A with B; C stays ungrouped.
TEST(RootCauseProblems, CandidatesAreScoredAndTheRootExplainsItsStrongTargets) {
    // Signal s1 is both a related signal and a piece of evidence but counts once. Counted twice it
    // would make three signals, and the evidence part would be 8 instead of 5.33.
    auto a = withSignals(withTags(withCategory(diagnosis("A", "high", 90), "system"), {"x"}),
                         {"s1", "s2"});
    a.remediationId = "fix.a";
    a.evidence = {{{"s1", "Seen", std::nullopt, std::nullopt}}};
    // The root is passed last, so neither the candidate order nor the choice of root can come from
    // input order.
    const auto output =
        runEngine({diagnosis("C", "medium"), diagnosis("B", "critical"), a},
                  {linkRule("r", 1, {{"A", "B", "causes", 80}, {"A", "C", "blocks", 50}})});

    std::vector<std::string> order;
    for (const auto& candidate : output.candidates)
        order.push_back(candidate.diagnosisId);
    // Highest score first: 68.33, -3.5, -11.
    EXPECT_EQ(order, (std::vector<std::string>{"A", "C", "B"}));
    const RootCauseCandidate& root = candidateOf(output, "A");
    EXPECT_EQ(root.score, 68.33);
    EXPECT_EQ(root.breakdown, (ScoreBreakdown{36, 12, 5.33, 9, 6, 0, 0}));
    // A candidate explains C although the link at 50 is not followed; only the problem's related
    // list applies the limit of 60.
    EXPECT_EQ(root.explainedDiagnosisIds, (std::vector<std::string>{"B", "C"}));
    // An edge id is made of the lower-cased source, the relationship, the target and the rule id.
    // The list is sorted by id, so blocks precedes causes although the rule states them the other
    // way round.
    EXPECT_EQ(root.outgoingCausalEdgeIds,
              (std::vector<std::string>{"edge.a.blocks.c.r", "edge.a.causes.b.r"}));
    EXPECT_EQ(candidateOf(output, "B").score, -11);
    // Stored as a positive amount, 0.8 x 25, and subtracted in the score.
    EXPECT_EQ(candidateOf(output, "B").breakdown.incomingCausalPenalty, 20);
    EXPECT_EQ(candidateOf(output, "C").score, -3.5);

    ASSERT_EQ(output.problems.size(), 1u);
    const model::Problem& problem = output.problems[0];
    EXPECT_EQ(problem.id, "problem.a");
    EXPECT_EQ(relatedIds(problem), std::vector<std::string>{"B"});
    // A is only high; its critical consequence B lifts the whole problem.
    EXPECT_EQ(problem.severity, "critical");
    EXPECT_EQ(problem.confidence, 86.5); // 90 x 0.65 + 80 x 0.35
    EXPECT_EQ(problem.explanation.confidenceLabel, "high");
    EXPECT_FALSE(problem.explanation.limitations);
    EXPECT_EQ(idsOf(output.ungroupedDiagnoses), std::vector<std::string>{"C"});
    EXPECT_EQ(output.metadata.problemCount, 1);
    EXPECT_EQ(output.metadata.ungroupedDiagnosisCount, 1);
    EXPECT_EQ(output.metadata.edgeCount, 2);
    // One rule tried on each ordered pair of three diagnoses: 3 x 2.
    EXPECT_EQ(output.metadata.evaluatedRuleCount, 6);
}

// A: 30 x 0.5 + 8 x 0.8 + 9 = 30.4, a root though its only edge is too weak to follow.
TEST(RootCauseProblems, AWeaklyLinkedRootStandsAlone) {
    const auto output =
        runEngine({diagnosis("A"), diagnosis("B")}, {linkRule("r", 1, {{"A", "B", "causes", 50}})});
    ASSERT_EQ(output.problems.size(), 1u);
    const model::Problem& problem = output.problems[0];
    EXPECT_TRUE(problem.relatedDiagnoses.empty());
    EXPECT_EQ(problem.confidence, 90);
    EXPECT_EQ(problem.summary, "Summary of A.");
    EXPECT_EQ(problem.explanation.headline, "Title of A");
    EXPECT_EQ(problem.explanation.limitations, std::vector<std::string>{kNoConsequence});
    EXPECT_EQ(problem.affectedDiagnosisCount, 1);
    EXPECT_EQ(idsOf(output.ungroupedDiagnoses), std::vector<std::string>{"B"});

    // Just above A's 30.4, so no candidate qualifies.
    RootCauseOptionOverrides higherBar;
    higherBar.minimumRootScore = 30.5;
    EXPECT_TRUE(runEngine({diagnosis("A"), diagnosis("B")},
                          {linkRule("r", 1, {{"A", "B", "causes", 50}})}, higherBar)
                    .problems.empty());
}

// B -> A (90) and A -> C (79); D -> B is weak (40). A is explained, so B is the root:
// B = 27 + 6.4 + 9 - 0.4 x 25 = 32.4. Paths: A 90, C min(90, 79) - 3 = 76.
// Confidence 90 x 0.65 + (90 + 76) / 2 x 0.35 = 87.55.
TEST(RootCauseProblems, AnExplainedDiagnosisIsNeverARootAndWeakCausesAreNoted) {
    // D scores 30 x 0.4 + 6.4 + 1 = 19.4 and does not become a root, although nothing explains it.
    const auto output =
        runEngine({diagnosis("A"), diagnosis("B"), diagnosis("C"), diagnosis("D", "high", 10)},
                  {linkRule("r", 1,
                            {{"B", "A", "causes", 90, "B breaks A."},
                             {"A", "C", "causes", 79, "A breaks C."},
                             {"D", "B", "causes", 40}})});
    ASSERT_EQ(output.problems.size(), 1u);
    const model::Problem& problem = output.problems[0];
    EXPECT_EQ(problem.rootCause.id, "B");
    EXPECT_EQ(relatedIds(problem), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(problem.relatedDiagnoses[1].causalPath, (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(problem.relatedDiagnoses[1].confidence, 76);
    EXPECT_EQ(problem.relatedDiagnoses[1].explanation, "B breaks A. Puis A breaks C.");
    EXPECT_EQ(problem.relatedDiagnoses[1].relationship, "causes");
    EXPECT_EQ(problem.confidence, 87.55);
    EXPECT_EQ(problem.summary,
              "Summary of B. Cette cause est également liée à : Title of A, Title of C.");
    EXPECT_EQ(problem.explanation.headline, "Title of B explique 2 autres constats.");
    EXPECT_EQ(problem.explanation.limitations, std::vector<std::string>{kWeakerIncoming});
    ASSERT_EQ(problem.explanation.causalChain.size(), 3u);
    // The chain opens with the root itself: no relationship, its own probable cause and its own
    // confidence. The related findings follow, each with the explanation of its whole path.
    EXPECT_EQ(problem.explanation.causalChain[0],
              (model::CausalChainStep{"B", std::nullopt, "Cause of B.", 90}));
    EXPECT_EQ(problem.explanation.causalChain[2],
              (model::CausalChainStep{"C", "causes", "B breaks A. Puis A breaks C.", 76}));
    EXPECT_EQ(idsOf(output.ungroupedDiagnoses), std::vector<std::string>{"D"});
}

// In the first graph each node has an incoming link of at least 80, so there is no place to start.
// Dropping C -> A frees A in the second graph, while the loop between B and C stays.
TEST(RootCauseProblems, CyclesAreNotFollowedBackOntoThePath) {
    const auto output = runEngine({diagnosis("A"), diagnosis("B"), diagnosis("C")},
                                  {linkRule("r", 1,
                                            {{"A", "B", "causes", 90},
                                             {"B", "C", "causes", 80},
                                             {"C", "B", "causes", 95},
                                             {"C", "A", "causes", 95}})});
    // C -> A makes A explained too: nothing is a root when every node is explained.
    EXPECT_TRUE(output.problems.empty());

    const auto chain = runEngine(
        {diagnosis("A"), diagnosis("B"), diagnosis("C")},
        {linkRule("r", 1,
                  {{"A", "B", "causes", 90}, {"B", "C", "causes", 80}, {"C", "B", "causes", 95}})});
    ASSERT_EQ(chain.problems.size(), 1u);
    // From C the link back to B is stronger (95) than the one that reached it, yet B is already on
    // the path and keeps A, B. C gets min(90, 80) - 3 = 77.
    const auto& related = chain.problems[0].relatedDiagnoses;
    ASSERT_EQ(related.size(), 2u);
    EXPECT_EQ(related[0].diagnosis.id, "B");
    EXPECT_EQ(related[0].causalPath, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(related[1].causalPath, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(related[1].confidence, 77);
}

// Each extra edge costs 3. First case: A, B, D gives min(95, 90) - 3 = 87 and beats the direct 86.
// Second: the direct link is also 87, and the shorter path wins. Third: both routes have two edges
// and give 87, so edge.a.causes.b.low goes before edge.a.causes.c.high; the higher priority of the
// rule behind A -> C does not matter.
TEST(RootCauseProblems, BestPathTieBreaks) {
    struct Case {
        const char* name;
        std::vector<RootCauseRule> rules;
        std::vector<std::string> pathToD;
    };
    const std::vector<Case> cases = {
        {"higher confidence over fewer edges",
         {linkRule("r", 1,
                   {{"A", "D", "causes", 86}, {"A", "B", "causes", 95}, {"B", "D", "causes", 90}})},
         {"A", "B", "D"}},
        {"equal confidence: fewer edges",
         {linkRule("r", 1,
                   {{"A", "D", "causes", 87}, {"A", "B", "causes", 95}, {"B", "D", "causes", 90}})},
         {"A", "D"}},
        {"equal confidence and length: edge ids in collated order",
         {linkRule("high", 9, {{"A", "C", "causes", 90}}),
          linkRule("low", 1,
                   {{"A", "B", "causes", 90}, {"B", "D", "causes", 90}, {"C", "D", "causes", 90}})},
         {"A", "B", "D"}},
    };
    for (const auto& c : cases) {
        const auto output =
            runEngine({diagnosis("A"), diagnosis("B"), diagnosis("C"), diagnosis("D")}, c.rules);
        // In the first two cases C has no link at all and must not form a problem of its own.
        ASSERT_EQ(output.problems.size(), 1u) << c.name;
        for (const auto& related : output.problems[0].relatedDiagnoses) {
            if (related.diagnosis.id == "D") {
                EXPECT_EQ(related.causalPath, c.pathToD) << c.name;
            }
        }
    }
}

TEST(RootCauseProblems, TraversalStopsAtTheDepthLimit) {
    // Five links in a row against a default depth of four edges. E is the last finding reached; F
    // is explained by E, so it cannot be a root either and ends up ungrouped.
    const auto rule =
        linkRule("r", 1, {{"A", "B"}, {"B", "C"}, {"C", "D"}, {"D", "E"}, {"E", "F"}});
    std::vector<model::Diagnosis> chain;
    for (const char* id : {"A", "B", "C", "D", "E", "F"})
        chain.push_back(diagnosis(id));
    auto output = runEngine(chain, {rule});
    ASSERT_EQ(output.problems.size(), 1u);
    EXPECT_EQ(relatedIds(output.problems[0]), (std::vector<std::string>{"B", "C", "D", "E"}));
    EXPECT_EQ(idsOf(output.ungroupedDiagnoses), std::vector<std::string>{"F"});

    RootCauseOptionOverrides shallow;
    shallow.maximumTraversalDepth = 2;
    output = runEngine(chain, {rule}, shallow);
    EXPECT_EQ(relatedIds(output.problems[0]), (std::vector<std::string>{"B", "C"}));
}

// By default C is left out although its correlation (95) is stronger than the causal link (90).
// Once correlations are followed, C comes first because related findings are ordered by path
// confidence.
TEST(RootCauseProblems, CorrelationsAreFollowedOnlyOnRequest) {
    const auto rule =
        linkRule("r", 1, {{"A", "B", "causes", 90}, {"A", "C", "correlated_with", 95}});
    auto output = runEngine({diagnosis("A"), diagnosis("B"), diagnosis("C")}, {rule});
    EXPECT_EQ(relatedIds(output.problems[0]), std::vector<std::string>{"B"});
    RootCauseOptionOverrides options;
    options.includeCorrelatedDiagnoses = true;
    output = runEngine({diagnosis("A"), diagnosis("B"), diagnosis("C")}, {rule}, options);
    EXPECT_EQ(relatedIds(output.problems[0]), (std::vector<std::string>{"C", "B"}));
    EXPECT_EQ(output.problems[0].relatedDiagnoses[0].relationship, "correlated_with");
}

// The cases sit around the limit of three names: one finding needs no count, four leave a singular
// remainder, five a plural one. The headline counts all related findings, named or not.
TEST(RootCauseProblems, SummaryNamesThreeRelatedFindingsAndCountsTheRest) {
    struct Case {
        std::size_t related;
        std::string summaryEnd;
        std::string headline;
    };
    for (const Case& c :
         std::vector<Case>{{1, "liée à : Title of B.", "Title of A explique 1 autre constat."},
                           {4, "Title of B, Title of C, Title of D et 1 autre constat.",
                            "Title of A explique 4 autres constats."},
                           {5, "Title of B, Title of C, Title of D et 2 autres constats.",
                            "Title of A explique 5 autres constats."}}) {
        std::vector<model::Diagnosis> diagnoses = {diagnosis("A")};
        std::vector<Link> links;
        for (std::size_t i = 0; i < c.related; ++i) {
            const std::string id(1, static_cast<char>('B' + i));
            diagnoses.push_back(diagnosis(id));
            links.push_back({"A", id, "causes", 90});
        }
        const auto output = runEngine(diagnoses, {linkRule("r", 1, links)});
        ASSERT_EQ(output.problems.size(), 1u);
        const std::string& summary = output.problems[0].summary;
        // Only the end of the summary is compared. Without this guard a shorter summary would make
        // the subtraction wrap around and substr throw.
        ASSERT_GE(summary.size(), c.summaryEnd.size());
        EXPECT_EQ(summary.substr(summary.size() - c.summaryEnd.size()), c.summaryEnd);
        EXPECT_EQ(output.problems[0].explanation.headline, c.headline);
        // The root counts as affected too.
        EXPECT_EQ(output.problems[0].affectedDiagnosisCount, 1 + double(c.related));
    }
}

// Root and related findings carry overlapping, padded and blank values, to show which are trimmed,
// merged or dropped. The blank category falls back to system, the blank remediation and impact of
// the second finding vanish, and the two impacts that differ only in padding become one.
TEST(RootCauseProblems, ProblemFieldsGatherRootAndRelated) {
    auto root =
        withTags(withCategory(diagnosis("Diagnosis-Update.Root Cause", "medium", 80), "   "),
                 {"z-tag", "a-tag"});
    root.relatedSignalIds = {"sig.b"};
    root.remediationId = "fix.b";
    root.userImpact = "  Shared impact. ";
    auto first = withTags(diagnosis("first", "high", 70), {"a-tag", "B-tag"});
    first.remediationId = "fix.a";
    first.userImpact = "Shared impact.";
    first.evidence = {{{"sig.a", "Seen", std::nullopt, std::nullopt}}};
    // Its own confidence of 99 does not move it ahead of the first finding; the link confidences,
    // 90 and 70, set the order.
    auto second = diagnosis("second", "low", 99);
    second.remediationId = "  ";
    second.userImpact = " ";
    const auto output = runEngine({root, first, second},
                                  {linkRule("r", 1,
                                            {{root.id, "first", "blocks", 90, "x", {"edge.sig"}},
                                             {root.id, "second", "contributes_to", 70}})});
    ASSERT_EQ(output.problems.size(), 1u);
    const model::Problem& p = output.problems[0];
    // The leading diagnosis word is dropped, the rest lower-cased, and the space becomes a dot.
    EXPECT_EQ(p.id, "problem.update.root.cause");
    EXPECT_EQ(p.category, "system");
    EXPECT_EQ(p.severity, "high");
    EXPECT_EQ(p.impact, "Shared impact.");
    EXPECT_EQ(p.remediationIds, (std::vector<std::string>{"fix.a", "fix.b"}));
    // The shared tag appears once, and the upper-case B sorts before the lower-case letters.
    EXPECT_EQ(p.tags, (std::vector<std::string>{"B-tag", "a-tag", "z-tag"}));
    // Signals come from the followed edge as well as from the findings at its ends.
    EXPECT_EQ(p.evidenceIds, (std::vector<std::string>{"edge.sig", "sig.a", "sig.b"}));
    EXPECT_EQ(relatedIds(p), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(p.recommendedAction, root.recommendedAction);
    EXPECT_EQ(p.estimatedFixTime, root.estimatedFixTime);
    // Unlike the merged impact, this keeps the root's text with its padding.
    EXPECT_EQ(p.explanation.whyItMatters, root.userImpact);
    EXPECT_EQ(p.confidence, 80); // 80 x 0.65 + (90 + 70) / 2 x 0.35

    auto trimmed = withCategory(diagnosis("X"), " storage ");
    EXPECT_EQ(
        runEngine({trimmed, diagnosis("Y")}, {linkRule("r", 1, {{"X", "Y"}})}).problems[0].category,
        "storage");
}

TEST(RootCauseProblems, ProblemsAndUngroupedDiagnosesAreOrdered) {
    // R.b is listed before R.a, so their final order can only come from the id. R.c has the same
    // severity as both but two consequences, which puts it ahead of them.
    const auto output =
        runEngine({diagnosis("R.low", "low"), diagnosis("T.low", "critical", 90),
                   diagnosis("R.b", "high"), diagnosis("T.b", "high"), diagnosis("R.a", "high"),
                   diagnosis("T.a", "high"), diagnosis("R.c", "high"), diagnosis("T.c1", "high"),
                   diagnosis("T.c2", "high"), diagnosis("U.1", "medium", 50),
                   diagnosis("U.2", "medium", 60), diagnosis("u.0", "medium", 60)},
                  {linkRule("r", 1,
                            {{"R.low", "T.low"},
                             {"R.b", "T.b"},
                             {"R.a", "T.a"},
                             {"R.c", "T.c1"},
                             {"R.c", "T.c2"}})});
    // Severity first (a critical consequence lifts R.low), then confidence, then the number
    // of affected diagnoses, then id.
    EXPECT_EQ(
        testing::problemIds(output),
        (std::vector<std::string>{"problem.r.low", "problem.r.c", "problem.r.a", "problem.r.b"}));
    // u.0 and U.2 tie on severity and confidence, so the id decides, and without regard to case:
    // in plain byte order U.2 would be first.
    EXPECT_EQ(idsOf(output.ungroupedDiagnoses), (std::vector<std::string>{"u.0", "U.2", "U.1"}));
}

TEST(RootCauseProblems, FingerprintDuplicatesLeaveTheGraph) {
    // The twin differs in id and confidence but shares title, cause and signal. A, the more
    // confident, is kept although the twin is passed first.
    auto first = withSignals(diagnosis("A", "high", 90), {"s"});
    auto twin = withSignals(diagnosis("A.twin", "high", 80), {"s"});
    twin.title = first.title;
    twin.probableCause = first.probableCause;
    const auto output =
        runEngine({twin, first, diagnosis("B")}, {linkRule("r", 1, {{"A", "B"}, {"A.twin", "B"}})});
    // Counts the input before duplicates are removed.
    EXPECT_EQ(output.metadata.diagnosisCount, 3);
    EXPECT_EQ(output.metadata.deduplicatedDiagnosisCount, 2);
    EXPECT_EQ(output.metadata.nodeCount, 2);
    // The rule also links the twin to B, but the twin is no longer a node, so only A's edge
    // exists. It is not reported as ungrouped either.
    EXPECT_EQ(output.metadata.edgeCount, 1);
    ASSERT_EQ(output.problems.size(), 1u);
    EXPECT_EQ(output.problems[0].rootCause.id, "A");
    EXPECT_TRUE(output.ungroupedDiagnoses.empty());
}

} // namespace
} // namespace telvora::rootcause
