/*
 * Checks how diagnoses that describe the same fault are merged into groups: what links two of
 * them, which one represents the group, and what reason, edges and order come out. Links come from
 * an equal id, an explicit suppression or an equal fingerprint. The fixtures derive title and
 * cause from the id, so a test that wants equal fingerprints across ids copies or rewrites those
 * fields.
 */
#include "rootcause/dedup/Deduplication.h"
#include "rootcause/tests/DiagnosisFixtures.h"

#include <gtest/gtest.h>

namespace telvora::rootcause {
namespace {

using testing::diagnosis;
using testing::withCategory;
using testing::withSignals;

// Keeps the order of the result, so a comparison also checks how the entries are sorted.
std::vector<std::string> representatives(const DeduplicationResult& result) {
    std::vector<std::string> ids;
    for (const auto& entry : result.diagnoses)
        ids.push_back(entry.diagnosis.id);
    return ids;
}

TEST(Deduplication, EqualFingerprintsMakeOneGroupWithOneDuplicateEdge) {
    auto first = withSignals(withCategory(diagnosis("diagnosis.disk.low", "high", 90), "storage"),
                             {"storage.c", "storage.d"});
    first.title = "Low disk space: drive C";
    first.remediationId = "storage.cleanupTemporaryFiles";
    // With blanks and repeats dropped and the rest trimmed, the signals are storage.c and
    // storage.d as in the first; the category differs in case and spaces. Confidence 95 mustn't
    // outweigh the lower severity.
    auto second =
        withSignals(withCategory(diagnosis("diagnosis.disk.lowAgain", "medium", 95), " Storage "),
                    {" storage.d", "storage.c", "", "storage.c"});
    // Differs from the first title in case and punctuation alone, which the fingerprint has to
    // ignore.
    second.title = "LOW disk-space — drive c!";
    // The fixture derives the cause from the id, so without this copy the two wouldn't group.
    second.probableCause = first.probableCause;
    second.remediationId = "storage.cleanupTemporaryFiles";
    second.evidence = {{{"storage.e", "Free", 3.0, std::nullopt}}};

    auto result = deduplicateDiagnoses({first, second});
    ASSERT_EQ(result.diagnoses.size(), 1u);
    EXPECT_EQ(result.diagnoses[0].diagnosis, first); // higher severity, unchanged
    EXPECT_EQ(result.diagnoses[0].duplicateDiagnosisIds,
              std::vector<std::string>{"diagnosis.disk.lowAgain"});
    EXPECT_EQ(result.diagnoses[0].reason, "Same technical diagnosis fingerprint");
    ASSERT_EQ(result.duplicateEdges.size(), 1u);
    const RootCauseEdge& edge = result.duplicateEdges[0];
    EXPECT_EQ(edge.id, "edge.duplicate.diagnosis-disk-lowagain.diagnosis-disk-low.0");
    EXPECT_EQ(edge.sourceDiagnosisId, "diagnosis.disk.lowAgain");
    EXPECT_EQ(edge.targetDiagnosisId, "diagnosis.disk.low");
    EXPECT_EQ(edge.relationship, "duplicate_of");
    EXPECT_EQ(edge.confidence, 100);
    EXPECT_EQ(edge.ruleId, "root-cause.deduplication");
    EXPECT_EQ(edge.rulePriority, 1000);
    EXPECT_EQ(edge.explanation, "Same technical diagnosis fingerprint");
    // Ids stay as written: the duplicate's signals come first without the repeated storage.c, then
    // its evidence storage.e, then the representative's storage.d, which is distinct from the one
    // with a leading space.
    EXPECT_EQ(edge.evidenceIds,
              (std::vector<std::string>{" storage.d", "storage.c", "", "storage.e", "storage.d"}));
    EXPECT_EQ(result.originalDiagnosisCount, 2u);
    EXPECT_EQ(result.deduplicatedDiagnosisCount, 1u);
}

TEST(Deduplication, FingerprintsNeedSignalsAndEveryPart) {
    const auto base = withSignals(withCategory(diagnosis("d.a"), "system"), {"s.1"});
    struct Case {
        const char* name;
        model::Diagnosis other;
        std::size_t groups;
    };
    // The copy keeps the title and cause of d.a under the new id, so a case differs from base in
    // just the part it changes.
    auto changed = [&base](auto change) {
        model::Diagnosis d = base;
        d.id = "d.b";
        change(d);
        return d;
    };
    // The last case groups only if accents and the full-width o are folded before titles compare.
    const std::vector<Case> cases = {
        {"same", changed([](model::Diagnosis&) {}), 1},
        {"other category", changed([](model::Diagnosis& d) { d.category = "storage"; }), 2},
        {"other remediation", changed([](model::Diagnosis& d) { d.remediationId = "x"; }), 2},
        {"other cause", changed([](model::Diagnosis& d) { d.probableCause = "Else."; }), 2},
        {"other signals", changed([](model::Diagnosis& d) { d.relatedSignalIds = {"s.2"}; }), 2},
        {"accents and compatibility forms",
         changed([](model::Diagnosis& d) { d.title = "Títle ｏf d.a"; }), 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(deduplicateDiagnoses({base, c.other}).diagnoses.size(), c.groups) << c.name;

    auto noSignals = base;
    // Blank signals count as none, and without signals there is no fingerprint, so equal text
    // doesn't group these two.
    noSignals.relatedSignalIds = {" ", ""};
    auto alsoNone = noSignals;
    alsoNone.id = "d.b";
    EXPECT_EQ(deduplicateDiagnoses({noSignals, alsoNone}).diagnoses.size(), 2u);
}

TEST(Deduplication, IdentityAndSuppressionReasons) {
    auto suppressor = diagnosis("d.a");
    suppressor.suppressesDiagnosisIds = {{"d.b"}};
    // Suppression links the two but doesn't choose the representative: the critical d.b wins over
    // the diagnosis that suppresses it.
    auto result = deduplicateDiagnoses({diagnosis("d.b", "critical"), suppressor});
    ASSERT_EQ(result.diagnoses.size(), 1u);
    EXPECT_EQ(result.diagnoses[0].diagnosis.id, "d.b");
    EXPECT_EQ(result.diagnoses[0].reason, "d.a explicitly suppresses d.b");

    // With the input reversed, the reason still names the suppressor first.
    result = deduplicateDiagnoses({suppressor, diagnosis("d.b")});
    EXPECT_EQ(result.diagnoses[0].reason, "d.a explicitly suppresses d.b");

    // Same ids: the members that share the representative's id get no edge.
    result = deduplicateDiagnoses(
        {diagnosis("d.x", "low"), diagnosis("d.x", "high"), diagnosis("d.y", "low")});
    EXPECT_EQ(representatives(result), (std::vector<std::string>{"d.x", "d.y"}));
    EXPECT_EQ(result.diagnoses[0].diagnosis.severity, "high");
    EXPECT_EQ(result.diagnoses[0].duplicateDiagnosisIds, std::vector<std::string>{"d.x"});
    EXPECT_EQ(result.diagnoses[0].reason, "Same functional diagnosis identifier");
    // An edge from d.x to d.x would point at itself, although the id is still listed as a
    // duplicate.
    EXPECT_TRUE(result.duplicateEdges.empty());
    EXPECT_FALSE(result.diagnoses[1].reason);
}

TEST(Deduplication, GroupReasonIsThatOfItsFirstLinkedPair) {
    // (1,3) suppression is linked before (2,3) fingerprint.
    auto one = diagnosis("d.1");
    one.suppressesDiagnosisIds = {{"d.3"}};
    auto two = withSignals(diagnosis("d.2"), {"s"});
    auto three = withSignals(diagnosis("d.3"), {"s"});
    three.title = two.title;
    three.probableCause = two.probableCause;
    auto result = deduplicateDiagnoses({one, two, three});
    ASSERT_EQ(result.diagnoses.size(), 1u);
    EXPECT_EQ(result.diagnoses[0].reason, "d.1 explicitly suppresses d.3");
    // One and two are joined through three alone, so the group has three members and two edges.
    EXPECT_EQ(result.duplicateEdges.size(), 2u);
    // Edges take the group's reason, even though two has no part in the suppression.
    for (const auto& edge : result.duplicateEdges)
        EXPECT_EQ(edge.explanation, "d.1 explicitly suppresses d.3");
}

TEST(Deduplication, RepresentativeOrder) {
    // Suppression from the first to the second forces one group, whatever else differs.
    auto linked = [](model::Diagnosis a, model::Diagnosis b) {
        a.suppressesDiagnosisIds = {{b.id}};
        return std::vector<model::Diagnosis>{a, b};
    };
    auto withEvidence = [](model::Diagnosis d) {
        d.evidence = {{{"s", "l", std::nullopt, std::nullopt}}};
        return d;
    };
    auto complete = [](model::Diagnosis d) {
        d.category = "system";
        return d;
    };
    struct Case {
        const char* name;
        std::vector<model::Diagnosis> diagnoses;
        std::string representative;
    };
    // The expected winner comes second in each case, so input order can't explain the result, nor
    // can the id before the last case. From the second case on severity is equal, which lets 71
    // beat 70 on confidence.
    const std::vector<Case> cases = {
        {"severity", linked(diagnosis("d.a", "low"), diagnosis("d.b", "high")), "d.b"},
        {"confidence", linked(diagnosis("d.a", "high", 70), diagnosis("d.b", "high", 71)), "d.b"},
        {"evidence items", linked(diagnosis("d.a"), withEvidence(diagnosis("d.b"))), "d.b"},
        {"completeness", linked(diagnosis("d.a"), complete(diagnosis("d.b"))), "d.b"},
        {"related signals", linked(diagnosis("d.a"), withSignals(diagnosis("d.b"), {"s"})), "d.b"},
        {"collated id", linked(diagnosis("d.b"), diagnosis("d.A")), "d.A"},
    };
    for (const auto& c : cases) {
        auto result = deduplicateDiagnoses(c.diagnoses);
        ASSERT_EQ(result.diagnoses.size(), 1u) << c.name;
        EXPECT_EQ(result.diagnoses[0].diagnosis.id, c.representative) << c.name;
    }
}

TEST(Deduplication, EntriesAndEdgesAreInCollatedOrder) {
    auto hub = withSignals(diagnosis("d.hub", "critical"), {"s"});
    auto dupB = withSignals(diagnosis("d.B"), {"s"});
    auto dupA = withSignals(diagnosis("d.a"), {"s"});
    for (auto* d : {&dupB, &dupA}) {
        d->title = hub.title;
        d->probableCause = hub.probableCause;
    }
    auto result = deduplicateDiagnoses({diagnosis("d.z"), dupB, hub, dupA, diagnosis("d.c")});
    EXPECT_EQ(representatives(result), (std::vector<std::string>{"d.c", "d.hub", "d.z"}));
    ASSERT_EQ(result.duplicateEdges.size(), 2u);
    // The suffix follows the input order, where dupB precedes dupA, while the edges are sorted, so
    // 1 comes before 0.
    EXPECT_EQ(result.duplicateEdges[0].id, "edge.duplicate.d-a.d-hub.1");
    EXPECT_EQ(result.duplicateEdges[1].id, "edge.duplicate.d-b.d-hub.0");
    EXPECT_TRUE(deduplicateDiagnoses({}).diagnoses.empty());
}

} // namespace
} // namespace telvora::rootcause
