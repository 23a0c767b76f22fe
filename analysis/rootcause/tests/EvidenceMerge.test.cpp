/*
 * Checks how mergeDiagnosisEvidence folds diagnoses of one fault into a single representative.
 * Pairs of diagnoses go to the rules, matching pairs are linked into groups, each group gives one
 * merged diagnosis, and the output is then sorted. Tests that go through mergeWithSystemRules
 * depend on the tags and ids the built-in rules look for; the rest pass hand-made rules, so the
 * matches are fixed and only the merging is judged. Each test builds its own input, and many
 * expectations turn on input order, so reordering a list can change a result.
 */
#include "rootcause/evidence/EvidenceMerge.h"
#include "pipeline/AnalysisError.h"
#include "rootcause/evidence/EvidenceMergeRules.h"
#include "rootcause/tests/DiagnosisFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace telvora::rootcause {
namespace {

using testing::diagnosis;
using testing::idsOf;
using testing::withSignals;
using testing::withTags;

// The order counts as well as the content: the first test expects the merged tags to equal this
// list element by element.
const std::vector<std::string> kCorruptionTags = {"dism", "component-store",
                                                  "component-store-corruption", "servicing"};

// The tags are the same for each report built here, so only the id, built from name, can tell a
// repairable report from a non-repairable one. Changing a name can therefore change which pairs
// merge.
model::Diagnosis storeDiagnosis(const std::string& name, double confidence,
                                const std::string& signal, std::string severity = "high") {
    return withSignals(
        withTags(diagnosis("diagnosis.componentStore." + name, std::move(severity), confidence),
                 kCorruptionTags),
        {signal});
}

// Id, severity, confidence and signal are fixed and only the tags vary, because the tags decide
// whether a CBS finding may join a component store report.
model::Diagnosis cbsDiagnosis(std::vector<std::string> tags) {
    return withSignals(
        withTags(diagnosis("diagnosis.servicing.cbsRecentFailures", "high", 92), std::move(tags)),
        {"servicing.cbs"});
}

EvidenceMergeResult mergeWithSystemRules(const std::vector<model::Diagnosis>& diagnoses) {
    return mergeDiagnosisEvidence(diagnoses, evidenceMergeRules(), {"scan-1", "PC-01"});
}

// A rule that matches exactly the listed pairs of ids, in either order.
EvidenceMergeRule pairRule(std::string id, double priority,
                           std::vector<std::pair<std::string, std::string>> pairs,
                           double confidence = 80, std::string reason = "same") {
    // The lambda copies pairs, confidence and reason, since the rule is called after this function
    // has returned and its parameters are gone.
    return {id, id, "", priority,
            [=](const model::Diagnosis& a, const model::Diagnosis& b,
                const EvidenceMergeContext&) -> std::optional<EvidenceMergeRuleMatch> {
                for (const auto& [x, y] : pairs)
                    if ((a.id == x && b.id == y) || (a.id == y && b.id == x))
                        return EvidenceMergeRuleMatch{confidence, reason};
                // An empty optional means "no match", which is a normal answer and leaves no rule
                // error.
                return std::nullopt;
            }};
}

TEST(EvidenceMerge, ThreeRepairableReportsMergeIntoTheScanHealthDiagnosis) {
    // The representative is deliberately the second input, so the list expectations below can tell
    // input order from representative-first order.
    auto result = mergeWithSystemRules({storeDiagnosis("dismRepairable", 99, "B"),
                                        storeDiagnosis("dismScanRepairable", 100, "A"),
                                        storeDiagnosis("repairableCorruption", 96, "C")});
    // This must be an ASSERT, because front() on an empty vector is undefined behaviour.
    ASSERT_EQ(result.diagnoses.size(), 1u);
    const auto& merged = result.diagnoses.front();
    EXPECT_EQ(merged.id, "diagnosis.componentStore.dismScanRepairable");
    // Three distinct signals would add two points to the highest confidence, 100, so the value
    // also shows that the total stops at 100.
    EXPECT_EQ(merged.confidence, 100);
    // The absorbed ids follow input order and leave out the representative's own id.
    EXPECT_EQ(merged.mergedDiagnosisIds,
              (std::vector<std::string>{"diagnosis.componentStore.dismRepairable",
                                        "diagnosis.componentStore.repairableCorruption"}));
    // Signals are pooled in input order, so B from the first input precedes A from the
    // representative.
    EXPECT_EQ(merged.relatedSignalIds, (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(merged.tags, kCorruptionTags);
    EXPECT_EQ(merged.evidenceMergeReason, "DISM, CBS or the Component Store collector describe "
                                          "the same Windows Component Store corruption.");
    ASSERT_EQ(result.groups.size(), 1u);
    // A group's confidence is that of the rule match, which is separate from the 100 of the merged
    // diagnosis.
    EXPECT_EQ(result.groups[0].confidence, 97);
    EXPECT_EQ(result.groups[0].ruleIds,
              std::vector<std::string>{"evidence-merge.component-store.corruption"});
    EXPECT_EQ(result.originalDiagnosisCount, 3u);
    EXPECT_EQ(result.mergedDiagnosisCount, 1u);
    // Three diagnoses form three unordered pairs (3 * 2 / 2), and each of them matches here.
    EXPECT_EQ(result.evaluatedPairCount, 3u);
    EXPECT_EQ(result.matchedPairCount, 3u);
}

TEST(EvidenceMerge, ConfidenceRisesOnePointPerFurtherDistinctSignalAtMostThree) {
    struct Case {
        std::vector<std::string> signalsOfSecond;
        double expected;
    };
    // The base is the higher confidence, 90, not the 85 of the second report. With signals A and A
    // nothing is added; A and B give 91; A to E are four further signals, but the bonus stops at
    // three, giving 93.
    for (const Case& c : std::vector<Case>{{{"A"}, 90}, {{"B"}, 91}, {{"B", "C", "D", "E"}, 93}}) {
        auto second = storeDiagnosis("dismScanRepairable", 85, "A");
        // Replaces the signal set by the helper, so the two reports share a signal only in the
        // first case.
        second.relatedSignalIds = c.signalsOfSecond;
        auto result = mergeWithSystemRules({storeDiagnosis("dismRepairable", 90, "A"), second});
        ASSERT_EQ(result.diagnoses.size(), 1u);
        // The number of signals is printed on failure to show which case went wrong.
        EXPECT_EQ(result.diagnoses[0].confidence, c.expected) << c.signalsOfSecond.size();
    }
}

// Both reports have the same tags, severity and confidence, so nothing but the id and the signal
// sets them apart.
TEST(EvidenceMerge, ConflictingRepairabilityNeverMerges) {
    auto result = mergeWithSystemRules(
        {storeDiagnosis("dismRepairable", 99, "A"), storeDiagnosis("dismNonRepairable", 99, "B")});
    EXPECT_EQ(result.diagnoses.size(), 2u);
    EXPECT_TRUE(result.groups.empty());
    // Zero matches shows that the rule itself turns the pair down. In the next test the matches do
    // exist and the conflict is stopped later, while linking.
    EXPECT_EQ(result.matchedPairCount, 0u);
}

// A CBS finding of unknown repairability matches both a repairable and a non-repairable
// report; linking both would hide the non-repairable one behind a repairable representative.
TEST(EvidenceMerge, AnUnknownRepairabilityFindingDoesNotBridgeAConflict) {
    const auto cbs = cbsDiagnosis({"cbs", "cbs-recent-failure", "component-store",
                                   "component-store-corruption", "servicing-failure"});
    const auto repairable = storeDiagnosis("dismScanRepairable", 95, "A");
    const auto nonRepairable = storeDiagnosis("dismNonRepairable", 98, "B", "critical");

    // The pairs are visited as (non-repairable, cbs), (non-repairable, repairable), (cbs,
    // repairable). The first one links; the last would bring a repairable report into a group that
    // already holds a non-repairable one, so it is left unlinked although it matched.
    auto result = mergeWithSystemRules({nonRepairable, cbs, repairable});
    EXPECT_EQ(result.matchedPairCount, 2u); // (non-repairable, cbs) and (cbs, repairable)
    ASSERT_EQ(result.diagnoses.size(), 2u);
    // The critical severity puts this one first in the output.
    EXPECT_EQ(result.diagnoses[0].id, "diagnosis.componentStore.dismNonRepairable");
    EXPECT_EQ(result.diagnoses[0].mergedDiagnosisIds,
              std::vector<std::string>{"diagnosis.servicing.cbsRecentFailures"});
    EXPECT_EQ(result.diagnoses[1].id, "diagnosis.componentStore.dismScanRepairable");
    // An untouched diagnosis keeps the optional unset, which is not the same as an empty list.
    EXPECT_FALSE(result.diagnoses[1].mergedDiagnosisIds);

    // The first link in pair order wins: here the repairable one takes the CBS finding.
    result = mergeWithSystemRules({repairable, cbs, nonRepairable});
    ASSERT_EQ(result.diagnoses.size(), 2u);
    // The non-repairable report came last in the input but is still listed first, since output
    // order follows severity and not the order of linking.
    EXPECT_EQ(result.diagnoses[0].id, "diagnosis.componentStore.dismNonRepairable");
    EXPECT_FALSE(result.diagnoses[0].mergedDiagnosisIds);
    EXPECT_EQ(result.diagnoses[1].id, "diagnosis.componentStore.dismScanRepairable");
    EXPECT_EQ(result.diagnoses[1].mergedDiagnosisIds,
              std::vector<std::string>{"diagnosis.servicing.cbsRecentFailures"});
}

TEST(EvidenceMerge, SystemRuleCandidatesAndConfidence) {
    const auto dism = storeDiagnosis("dismRepairable", 97, "A");
    // Carries both component store tags and still must not merge, so sharing those tags is not
    // enough for this id.
    const auto checkFailed =
        withTags(diagnosis("diagnosis.componentStore.dismCheckFailed", "high", 90),
                 {"component-store", "dism", "servicing-failure", "component-store-corruption"});
    EXPECT_EQ(mergeWithSystemRules({dism, checkFailed}).diagnoses.size(), 2u);

    // Without the two component store tags a CBS failure says nothing about store corruption, so
    // it stays separate.
    const auto plainCbs = cbsDiagnosis({"cbs", "cbs-recent-failure", "servicing-failure"});
    EXPECT_EQ(mergeWithSystemRules({plainCbs, dism}).diagnoses.size(), 2u);

    const auto corruptCbs = cbsDiagnosis({"cbs", "cbs-recent-failure", "servicing-failure",
                                          "component-store", "component-store-corruption"});
    auto result = mergeWithSystemRules({corruptCbs, dism});
    ASSERT_EQ(result.diagnoses.size(), 1u);
    // The CBS finding comes first in the input, yet the DISM report represents the group.
    EXPECT_EQ(result.diagnoses[0].id, "diagnosis.componentStore.dismRepairable");
    // A pair with a CBS finding matches with 99, whereas the pairs of store reports in the first
    // test gave 97.
    EXPECT_EQ(result.groups[0].confidence, 99);
    // Signals still follow input order, so the absorbed finding's signal precedes the
    // representative's own.
    EXPECT_EQ(result.diagnoses[0].relatedSignalIds,
              (std::vector<std::string>{"servicing.cbs", "A"}));

    // Tags are compared exactly by the merge.
    auto shouting = withTags(diagnosis("diagnosis.other.finding"),
                             {"COMPONENT-STORE", "COMPONENT-STORE-CORRUPTION"});
    EXPECT_EQ(mergeWithSystemRules({shouting, dism}).diagnoses.size(), 2u);
    // The same id as above now merges, which shows that the two lower-case tags alone can qualify
    // a diagnosis whose id is not a component store or servicing one.
    auto tagged = withTags(diagnosis("diagnosis.other.finding"),
                           {"component-store", "component-store-corruption"});
    EXPECT_EQ(mergeWithSystemRules({tagged, dism}).diagnoses.size(), 1u);
}

TEST(EvidenceMerge, RepeatedEvidenceIsKeptOnce) {
    auto first = storeDiagnosis("dismScanRepairable", 99, "A");
    first.evidence = {{{"signal.x", "Restart  Required", std::string("Yes"), std::nullopt},
                       {"signal.x", "Occurrences", 3.0, std::nullopt}}};
    auto second = storeDiagnosis("dismRepairable", 98, "A");
    // Of these five items two survive. The first repeats "Restart  Required" once case and spacing
    // are ignored, the text "3" equals the number 3.0 already held, and "TRUE" equals the boolean
    // just before it. The signal.y item stays because its signal differs, although label and value
    // are the same.
    second.evidence = {{{"signal.x", "restart required", std::string("YES "), std::nullopt},
                        {"signal.y", "Occurrences", 3.0, std::nullopt},
                        {"signal.x", "Occurrences", std::string("3"), std::nullopt},
                        {"signal.x", "Flag", true, std::nullopt},
                        {"signal.x", "Flag", std::string("TRUE"), std::nullopt}}};
    auto result = mergeWithSystemRules({first, second});
    ASSERT_EQ(result.diagnoses.size(), 1u);
    const auto& evidence = *result.diagnoses[0].evidence;
    ASSERT_EQ(evidence.size(), 4u);
    // The first spelling seen is kept untouched, double space included; normalising serves only
    // the comparison.
    EXPECT_EQ(evidence[0].label, "Restart  Required");
    EXPECT_EQ(evidence[1].label, "Occurrences");
    EXPECT_EQ(evidence[2].signalId, "signal.y");
    EXPECT_EQ(evidence[3].value, model::EvidenceValue(true));
}

TEST(EvidenceMerge, GroupsAreTheConnectedSetsOfMatches) {
    const std::vector<model::Diagnosis> three = {diagnosis("d.1"), diagnosis("d.2"),
                                                 diagnosis("d.3")};
    // The group need not be made of neighbours: d.1 and d.3 join while d.2, between them in the
    // input, passes through unchanged.
    auto firstAndThird =
        mergeDiagnosisEvidence(three, {pairRule("r", 1, {{"d.1", "d.3"}})}, {"s", "pc"});
    EXPECT_EQ(idsOf(firstAndThird.diagnoses), (std::vector<std::string>{"d.1", "d.2"}));
    EXPECT_EQ(firstAndThird.diagnoses[0].mergedDiagnosisIds, std::vector<std::string>{"d.3"});

    // No rule links d.1 with d.3 directly; they end up together only through d.2, so two matches
    // out of three pairs are enough for one group.
    auto chain = mergeDiagnosisEvidence(three, {pairRule("r", 1, {{"d.1", "d.2"}, {"d.2", "d.3"}})},
                                        {"s", "pc"});
    ASSERT_EQ(chain.diagnoses.size(), 1u);
    EXPECT_EQ(chain.diagnoses[0].mergedDiagnosisIds, (std::vector<std::string>{"d.2", "d.3"}));
    EXPECT_EQ(chain.matchedPairCount, 2u);
}

TEST(EvidenceMerge, BestMatchOfAPairAndOfAGroup) {
    struct Case {
        const char* name;
        std::vector<EvidenceMergeRule> rules;
        std::string reason;
    };
    const std::vector<std::pair<std::string, std::string>> both = {{"d.1", "d.2"}};
    // In each case the expected winner is listed second, so keeping the first match would fail.
    // The priority case also gives the winner the lower confidence, 50 against 99. In the last
    // case a plain byte comparison would put "rule.B" before "rule.a", while collation puts "a"
    // first.
    const std::vector<Case> cases = {
        {"priority wins",
         {pairRule("a", 1, both, 99, "low"), pairRule("b", 2, both, 50, "high")},
         "high"},
        {"then confidence",
         {pairRule("a", 1, both, 60, "weak"), pairRule("b", 1, both, 70, "strong")},
         "strong"},
        {"then collated rule id",
         {pairRule("rule.B", 1, both, 70, "B"), pairRule("rule.a", 1, both, 70, "a")},
         "a"},
    };
    for (const auto& c : cases) {
        auto result =
            mergeDiagnosisEvidence({diagnosis("d.1"), diagnosis("d.2")}, c.rules, {"s", "pc"});
        ASSERT_EQ(result.groups.size(), 1u) << c.name;
        EXPECT_EQ(result.groups[0].reason, c.reason) << c.name;
        // Only the winning rule of a pair is credited; the other one matched too but leaves no id
        // in the group.
        EXPECT_EQ(result.groups[0].ruleIds.size(), 1u) << c.name;
    }

    // Over a group: the strongest of its kept matches, every rule id once in match order.
    auto result = mergeDiagnosisEvidence(
        {diagnosis("d.1"), diagnosis("d.2"), diagnosis("d.3")},
        {pairRule("z", 5, {{"d.2", "d.3"}}, 60, "z wins"), pairRule("a", 1, {{"d.1", "d.2"}})},
        {"s", "pc"});
    ASSERT_EQ(result.groups.size(), 1u);
    // Rule "a" comes first because its pair (d.1, d.2) is visited before (d.2, d.3), even though
    // "z" is first in the rule list.
    EXPECT_EQ(result.groups[0].ruleIds, (std::vector<std::string>{"a", "z"}));
    // Rule "z" has confidence 60 against the default 80 of "a", so its priority of 5 decides for
    // the whole group too.
    EXPECT_EQ(result.groups[0].reason, "z wins");
    EXPECT_EQ(result.diagnoses[0].evidenceMergeReason, "z wins");
}

// Each case ties on the earlier criteria or lets them decide against the later ones, so it
// isolates one step of the ordering.
TEST(EvidenceMerge, RepresentativeOrder) {
    struct Case {
        const char* name;
        model::Diagnosis first;
        model::Diagnosis second;
        std::string representative;
    };
    // The items are identical on purpose. Merging would reduce them to one, so the evidence count
    // case passes only if the items are counted as supplied, 1 against 2.
    auto withEvidence = [](model::Diagnosis d, std::size_t count) {
        d.evidence = std::vector<model::EvidenceItem>(count, {"s", "l", std::nullopt, {}});
        return d;
    };
    // Where "d.b" is expected, the smaller id "d.a" is the rival, so falling through to the id
    // comparison would pick the wrong one. The first two cases let a low severity beat a critical
    // one.
    const std::vector<Case> cases = {
        {"evidence priority over severity",
         diagnosis("diagnosis.componentStore.repairableCorruption", "low"),
         diagnosis("d.a", "critical"), "diagnosis.componentStore.repairableCorruption"},
        {"a cbs tag outranks other findings", withTags(diagnosis("d.b", "low"), {"cbs"}),
         diagnosis("d.a", "critical"), "d.b"},
        {"severity", diagnosis("d.a", "medium"), diagnosis("d.b", "high"), "d.b"},
        {"confidence", diagnosis("d.a", "high", 80), diagnosis("d.b", "high", 81), "d.b"},
        {"evidence count", withEvidence(diagnosis("d.a"), 1), withEvidence(diagnosis("d.b"), 2),
         "d.b"},
        {"collated id", diagnosis("d.B"), diagnosis("d.a"), "d.a"},
    };
    for (const auto& c : cases) {
        auto result = mergeDiagnosisEvidence(
            {c.first, c.second}, {pairRule("r", 1, {{c.first.id, c.second.id}})}, {"s", "pc"});
        ASSERT_EQ(result.diagnoses.size(), 1u) << c.name;
        EXPECT_EQ(result.diagnoses[0].id, c.representative) << c.name;
        EXPECT_EQ(result.groups[0].representativeDiagnosisId, c.representative) << c.name;
    }
}

// Here d.a represents the group through its higher severity, while the confidence of 95 is taken
// from d.b.
TEST(EvidenceMerge, MergedListsPoolMembersAndDropThemFromSuppression) {
    // The blank tag must vanish, and "y", which both diagnoses carry, must appear once.
    auto a = withTags(diagnosis("d.a", "high", 90), {"x", " ", "y"});
    a.mergedDiagnosisIds = {{"d.old"}};
    a.suppressesDiagnosisIds = {{"d.b", "d.other", ""}};
    auto b = withTags(diagnosis("d.b", "medium", 95), {"y", "z"});
    b.suppressesDiagnosisIds = {{"d.a", "d.old", "d.third"}};
    b.mergedDiagnosisIds = {{"d.older"}};
    auto result = mergeDiagnosisEvidence({a, b}, {pairRule("r", 1, {{"d.a", "d.b"}})}, {"s", ""});
    ASSERT_EQ(result.diagnoses.size(), 1u);
    const auto& merged = result.diagnoses[0];
    EXPECT_EQ(merged.id, "d.a");
    EXPECT_EQ(merged.confidence, 95);
    EXPECT_EQ(merged.tags, (std::vector<std::string>{"x", "y", "z"}));
    // The order is the representative's earlier merges, then the absorbed diagnosis, then what
    // that one had absorbed before, so the history of repeated merges is kept.
    EXPECT_EQ(merged.mergedDiagnosisIds, (std::vector<std::string>{"d.old", "d.b", "d.older"}));
    // Of the pooled entries, d.a and d.b are members of the group, d.old is already listed as
    // merged and one is empty; all of those go, leaving d.other and d.third.
    EXPECT_EQ(merged.suppressesDiagnosisIds, (std::vector<std::string>{"d.other", "d.third"}));
    // Neither input had evidence, so the field stays unset and does not become an empty list.
    EXPECT_FALSE(merged.evidence);
}

TEST(EvidenceMerge, OutputIsOrderedBySeverityConfidenceThenCollatedId) {
    // With no rules nothing merges, yet sorting still applies. d.c comes last despite the highest
    // confidence, 90, because severity is compared first; d.a and d.B tie at 80 and are settled by
    // collation.
    auto result =
        mergeDiagnosisEvidence({diagnosis("d.c", "medium", 90), diagnosis("d.B", "high", 80),
                                diagnosis("d.a", "high", 80), diagnosis("d.d", "high", 85)},
                               {}, {"s", "pc"});
    EXPECT_EQ(idsOf(result.diagnoses), (std::vector<std::string>{"d.d", "d.a", "d.B", "d.c"}));
    EXPECT_EQ(result.evaluatedPairCount, 0u);
}

TEST(EvidenceMerge, FailingRulesAreRecordedAndTheOthersStillRun) {
    // The failing rules have priority 9 against 1 for the good one, so a failure must not claim
    // the pair on priority.
    EvidenceMergeRule throwing{
        "rule.throws", "", "", 9,
        [](const model::Diagnosis&, const model::Diagnosis&, const EvidenceMergeContext&)
            -> std::optional<EvidenceMergeRuleMatch> { throw std::runtime_error("boom"); }};
    auto returning = [](double confidence) {
        return [confidence](const model::Diagnosis&, const model::Diagnosis&,
                            const EvidenceMergeContext&) {
            return std::optional<EvidenceMergeRuleMatch>({confidence, "bad"});
        };
    };
    EvidenceMergeRule tooHigh{"rule.high", "", "", 9, returning(101)};
    // NaN gets its own case because comparisons such as "below 0" or "above 100" are both false
    // for it.
    EvidenceMergeRule notANumber{"rule.nan", "", "", 9, returning(std::nan(""))};
    auto result = mergeDiagnosisEvidence(
        {diagnosis("d.1"), diagnosis("d.2")},
        {throwing, tooHigh, notANumber, pairRule("rule.ok", 1, {{"d.1", "d.2"}})}, {"s", "pc"});
    EXPECT_EQ(result.diagnoses.size(), 1u);
    // The counter goes up per rule and pair, not per pair: one pair times four rules is 4, failed
    // calls included.
    EXPECT_EQ(result.evaluatedPairCount, 4u);
    EXPECT_EQ(result.matchedPairCount, 1u);
    // Errors come in the order in which the rules were supplied, not by rule id, and the text of a
    // thrown exception is kept as it is.
    const std::vector<EvidenceMergeRuleError> expected = {
        {"rule.throws", "d.1", "d.2", "boom"},
        {"rule.high", "d.1", "d.2",
         "Evidence merge rule rule.high returned an invalid confidence."},
        {"rule.nan", "d.1", "d.2", "Evidence merge rule rule.nan returned an invalid confidence."},
    };
    EXPECT_EQ(result.ruleErrors, expected);
}

TEST(EvidenceMerge, RepeatedIdsStopTheMerge) {
    try {
        // Ids must be unique because groups and merged lists refer to diagnoses by id. The check
        // applies even when there are no rules.
        mergeDiagnosisEvidence({diagnosis("d.1"), diagnosis("d.1")}, {}, {"s", "pc"});
        FAIL() << "no error";
    } catch (const pipeline::AnalysisError& error) {
        EXPECT_STREQ(error.what(), "Duplicate diagnosis: d.1");
    }
    try {
        // One diagnosis forms no pair, so no rule could run, and the duplicate rule id is still
        // reported.
        mergeDiagnosisEvidence({diagnosis("d.1")}, {pairRule("r", 1, {}), pairRule("r", 2, {})},
                               {"s", "pc"});
        FAIL() << "no error";
    } catch (const pipeline::AnalysisError& error) {
        EXPECT_STREQ(error.what(), "Duplicate evidence merge rule: r");
    }
    // With no diagnoses at all the same duplicate rules raise no error.
    EXPECT_NO_THROW(
        mergeDiagnosisEvidence({}, {pairRule("r", 1, {}), pairRule("r", 2, {})}, {"s", "pc"}));
}

} // namespace
} // namespace telvora::rootcause
