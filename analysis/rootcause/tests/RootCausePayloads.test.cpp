// Whole analyses of payloads with causal chains. The diagnoses come from the correlation
// rules; what follows them (merge, graph, roots, paths, confidences) is worked out by hand in
// each test's comment.
#include "api/AnalysisEntries.h"
#include "pipeline/AnalysisClock.h"
#include "text/IsoDate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace telvora::rootcause {
namespace {

model::AnalysisResult analyzeFixture(const std::string& name) {
    std::ifstream in(std::string(TELVORA_FIXTURES_DIR) + "/../rootcause/tests/fixtures/" + name,
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    pipeline::FixedClock clock(*text::parseIsoDateTime("2024-05-01T10:05:00Z"));
    return api::analyzeScanPayload(text.str(), "", clock);
}

struct ExpectedRelated {
    std::string id;
    std::string relationship;
    double confidence;
    std::vector<std::string> causalPath;
};

struct ExpectedProblem {
    std::string id;
    std::string severity;
    double confidence;
    std::vector<ExpectedRelated> related;
};

void expectProblems(const model::AnalysisResult& result,
                    const std::vector<ExpectedProblem>& expected) {
    ASSERT_EQ(result.problems.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const model::Problem& problem = result.problems[i];
        EXPECT_EQ(problem.id, expected[i].id);
        EXPECT_EQ(problem.severity, expected[i].severity) << problem.id;
        EXPECT_EQ(problem.confidence, expected[i].confidence) << problem.id;
        ASSERT_EQ(problem.relatedDiagnoses.size(), expected[i].related.size()) << problem.id;
        for (std::size_t r = 0; r < expected[i].related.size(); ++r) {
            const auto& related = problem.relatedDiagnoses[r];
            EXPECT_EQ(related.diagnosis.id, expected[i].related[r].id) << problem.id;
            EXPECT_EQ(related.relationship, expected[i].related[r].relationship) << problem.id;
            EXPECT_EQ(related.confidence, expected[i].related[r].confidence) << problem.id;
            EXPECT_EQ(related.causalPath, expected[i].related[r].causalPath) << problem.id;
        }
    }
}

std::vector<std::string> ungroupedIds(const model::AnalysisResult& result) {
    std::vector<std::string> ids;
    for (const auto& d : result.ungroupedDiagnoses)
        ids.push_back(d.id);
    return ids;
}

const char* const kStore = "diagnosis.componentStore.repairableCorruption";
const char* const kScanNonRepairable = "diagnosis.componentStore.dismScanNonRepairable";
const char* const kFailures = "diagnosis.windowsUpdate.repeatedInstallationFailures";
const char* const kReboot = "diagnosis.windowsUpdate.pendingRebootDetailed";
const char* const kDependency = "diagnosis.windowsUpdate.disabledDependency";
const char* const kLowDisk = "diagnosis.storage.lowSystemDriveSpace";
const char* const kPanther = "diagnosis.upgrade.pantherServicingFailure";

// The CBS finding (95, corruption) merges into the collector's repairable corruption (96):
// confidence 96 + 1 for the second signal = 97, category "system" kept.
// Rules 3 and 6 need a windowsUpdate source, so the store reaches the failures (97, high,
// servicing family) by rule 1 only: 82 + 5 + 4 + 3 = 94, observations 40 s apart. The pending
// restart (96, medium) contributes by rule 8: both at least 90 and the target high, 92.
// Scores: store 22.56 + 6.4 + 5.33 + 9.7 + 6 = 49.99; restart 12.88 + 6.4 + 2.67 + 9.6 + 4.5
// = 36.05; both roots. Confidences 97 x 0.65 + 94 x 0.35 = 95.95 and 96 x 0.65 + 92 x 0.35
// = 94.6. Rule 2 is offered the restart (tagged "servicing") but it is neither a failure nor
// serious: 4 evaluations, 2 matches.
TEST(RootCausePayloads, ComponentStoreCorruptionBlocksWindowsUpdate) {
    const auto result = analyzeFixture("component-store-blocks-update.payload.json");
    expectProblems(result, {{"problem.componentstore.repairablecorruption",
                             "high",
                             95.95,
                             {{kFailures, "blocks", 94, {kStore, kFailures}}}},
                            {"problem.windowsupdate.pendingrebootdetailed",
                             "high",
                             94.6,
                             {{kFailures, "contributes_to", 92, {kReboot, kFailures}}}}});
    EXPECT_EQ(result.problems[0].rootCause.mergedDiagnosisIds,
              std::vector<std::string>{"diagnosis.servicing.cbsRecentFailures"});
    EXPECT_EQ(result.problems[0].rootCause.confidence, 97);
    EXPECT_TRUE(result.ungroupedDiagnoses.empty());
    const auto& m = result.rootCauseMetadata;
    EXPECT_EQ(m.diagnosisCount, 3);
    EXPECT_EQ(m.edgeCount, 2);
    EXPECT_EQ(m.evaluatedRuleCount, 4);
    EXPECT_EQ(m.matchedRuleCount, 2);
    EXPECT_TRUE(result.rootCauseRuleErrors.empty());
}

// Failures of the storage family (97) within two days of the scan. Rule 5: high drive and a
// target of at least 90, 98. Rule 4: both 97, 98. Both sources are roots explaining the same
// failures: 97 x 0.65 + 98 x 0.35 = 97.35 for the dependency, 95 x 0.65 + 98 x 0.35 = 96.05
// for the drive.
TEST(RootCausePayloads, LowStorageAndADisabledDependencyBothBlockUpdates) {
    const auto result = analyzeFixture("low-storage-blocks-update.payload.json");
    expectProblems(result, {{"problem.windowsupdate.disableddependency",
                             "high",
                             97.35,
                             {{kFailures, "blocks", 98, {kDependency, kFailures}}}},
                            {"problem.storage.lowsystemdrivespace",
                             "high",
                             96.05,
                             {{kFailures, "blocks", 98, {kLowDisk, kFailures}}}}});
    EXPECT_TRUE(result.ungroupedDiagnoses.empty());
}

// The same failures 37 days before the scan: the undated sources are placed at the scan date,
// so both links fall to 98 x 0.6 = 58.8, rounded 59, below 60. They are not followed and do not
// disqualify a root: each source stands alone with its own confidence, and the failures stay
// ungrouped.
TEST(RootCausePayloads, StaleFailuresAreNotLinkedToCurrentCauses) {
    const auto result = analyzeFixture("stale-failures-weaken-links.payload.json");
    expectProblems(result, {{"problem.windowsupdate.disableddependency", "high", 97, {}},
                            {"problem.storage.lowsystemdrivespace", "high", 95, {}}});
    EXPECT_EQ(ungroupedIds(result), std::vector<std::string>{kFailures});
    EXPECT_EQ(result.problems[0].explanation.limitations,
              std::vector<std::string>{"Aucune conséquence directe suffisamment fiable n’a été "
                                       "reliée à ce diagnostic."});
}

// DISM ScanHealth (non-repairable, 99, category windowsUpdate) absorbs the CBS finding (88):
// 99 + 1 = 100, critical. Rule 3 causes the servicing-family failures (98; rule 6 makes the
// same "causes" edge at 94 and lower priority, so it is dropped), rule 1 blocks them (82 + 5 +
// 4 + 3 = 94), rule 10 causes the Panther servicing failure (88 < 90: 92). Traversal prefers
// the priority-250 edge: failures 98, Panther 92. 100 x 0.65 + 95 x 0.35 = 98.25.
TEST(RootCausePayloads, DismConfirmedCorruptionCausesUpdateAndUpgradeFailures) {
    const auto result = analyzeFixture("dism-corruption-causes-update.payload.json");
    expectProblems(result, {{"problem.componentstore.dismscannonrepairable",
                             "critical",
                             98.25,
                             {{kFailures, "causes", 98, {kScanNonRepairable, kFailures}},
                              {kPanther, "causes", 92, {kScanNonRepairable, kPanther}}}}});
    EXPECT_EQ(result.rootCauseMetadata.edgeCount, 3);
    EXPECT_EQ(result.rootCauseMetadata.evaluatedRuleCount, 4);
    EXPECT_EQ(result.rootCauseMetadata.matchedRuleCount, 4);
}

// A repairable CheckHealth report beside the non-repairable ScanHealth one. The CBS finding
// matches both; it is linked to the non-repairable report first (pair order), and the link to
// the repairable one is skipped, so the repairable report stays its own finding. The two
// corruption reports then manifest as each other (rule 2) and every finding has a strong cause:
// no root, everything ungrouped.
TEST(RootCausePayloads, ConflictingRepairabilityKeepsBothCorruptionReports) {
    const auto result = analyzeFixture("conflicting-repairability.payload.json");
    ASSERT_GE(result.diagnoses.size(), 2u);
    EXPECT_EQ(result.diagnoses[0].id, kScanNonRepairable);
    EXPECT_EQ(result.diagnoses[0].mergedDiagnosisIds,
              std::vector<std::string>{"diagnosis.servicing.cbsRecentFailures"});
    EXPECT_EQ(result.diagnoses[1].id, "diagnosis.componentStore.dismRepairable");
    EXPECT_FALSE(result.diagnoses[1].mergedDiagnosisIds);
    EXPECT_TRUE(result.problems.empty());
    EXPECT_EQ(
        ungroupedIds(result),
        (std::vector<std::string>{kScanNonRepairable, "diagnosis.componentStore.dismRepairable",
                                  kFailures, kPanther}));
    EXPECT_EQ(result.rootCauseMetadata.edgeCount, 8);
    EXPECT_EQ(result.rootCauseMetadata.evaluatedRuleCount, 10);
    EXPECT_EQ(result.rootCauseMetadata.matchedRuleCount, 9);
}

} // namespace
} // namespace telvora::rootcause
