/*
 * Runs whole scan payloads from fixture files through the analysis entry point and checks what is
 * left at the end. Unlike a test of a single rule, this shows the effect of diagnoses on one
 * another: which are suppressed, which are merged and how the rest are ordered. analyzeFixture
 * reads a file and analyses it at a fixed instant. The tests then compare the complete list of ids
 * first and look at chosen diagnoses afterwards.
 */
#include "api/AnalysisEntries.h"
#include "pipeline/AnalysisClock.h"
#include "text/IsoDate.h"
#include "text/Severity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace telvora::rules {
namespace {

std::string readFixture(const std::string& name) {
    // Binary mode passes the bytes on unchanged, without newline translation on Windows. A file
    // that cannot be opened yields an empty string here and not an error.
    std::ifstream in(std::string(TELVORA_FIXTURES_DIR) + "/../rules/tests/fixtures/" + name,
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

model::AnalysisResult analyzeFixture(const std::string& name) {
    // A fixed clock keeps the age of the fixture's timestamps the same on each run. Moving this
    // instant can change which findings count as recent.
    pipeline::FixedClock clock(*text::parseIsoDateTime("2024-05-10T12:00:00Z"));
    return api::analyzeScanPayload(readFixture(name), "", clock);
}

// Sorting separates the question of which diagnoses came out from the question of their order,
// which expectSeverityOrder checks. Duplicates stay in the list, so a diagnosis reported twice
// breaks the comparison.
std::vector<std::string> sortedIds(const std::vector<model::Diagnosis>& diagnoses) {
    std::vector<std::string> ids;
    for (const auto& d : diagnoses)
        ids.push_back(d.id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

const model::Diagnosis* findDiagnosis(const model::AnalysisResult& r, const std::string& id) {
    for (const auto& d : r.diagnoses)
        if (d.id == id) return &d;
    return nullptr;
}

void expectSeverityOrder(const std::vector<model::Diagnosis>& diagnoses) {
    // Compares neighbours, starting at the second entry, so an empty or one-element list passes.
    // Equal ranks may stand in either order; only a rise in rank from one entry to the next fails.
    for (std::size_t i = 1; i < diagnoses.size(); ++i)
        EXPECT_GE(text::severityRank(diagnoses[i - 1].severity),
                  text::severityRank(diagnoses[i].severity))
            << diagnoses[i - 1].id << " before " << diagnoses[i].id;
}

TEST(RulePayloads, UpdateAndServicingChainsSuppressWhatTheyExplain) {
    model::AnalysisResult result = analyzeFixture("update-servicing.payload.json");
    std::vector<std::string> expected = {
        "diagnosis.componentStore.repairableCorruption",
        "diagnosis.eventLog.repeatedServiceTimeouts",
        "diagnosis.windowsUpdate.disabledDependency",
        "diagnosis.windowsUpdate.largeCache",
        "diagnosis.windowsUpdate.pendingRebootDetailed",
        "diagnosis.windowsUpdate.repeatedInstallationFailures",
    };
    // Equality with the full list works both ways: a lost diagnosis fails, and so does one that
    // should have been suppressed but is still there.
    EXPECT_EQ(sortedIds(result.diagnoses), expected);
    expectSeverityOrder(result.diagnoses);
    // Compares the counts only, not which recommendation belongs to which diagnosis.
    EXPECT_EQ(result.recommendations.size(), result.diagnoses.size());

    const auto* timeouts = findDiagnosis(result, "diagnosis.eventLog.repeatedServiceTimeouts");
    // ASSERT leaves the test here if the id was not found, before the null pointer is
    // dereferenced.
    ASSERT_TRUE(timeouts);
    EXPECT_EQ(timeouts->probableCause,
              "Spooler did not start or respond within the Windows timeout period.");
    const auto* failures =
        findDiagnosis(result, "diagnosis.windowsUpdate.repeatedInstallationFailures");
    ASSERT_TRUE(failures);
    EXPECT_EQ(failures->severity, "high");
    EXPECT_EQ(failures->confidence, 97);
    EXPECT_EQ(failures->tags->back(), "windows-update-servicing-failure");
    const auto* dependency = findDiagnosis(result, "diagnosis.windowsUpdate.disabledDependency");
    ASSERT_TRUE(dependency);
    EXPECT_EQ(dependency->remediationId, "services.restoreCriticalDefaults");
    // The servicing-log finding describes the same corruption and is merged into it.
    const auto* store = findDiagnosis(result, "diagnosis.componentStore.repairableCorruption");
    ASSERT_TRUE(store);
    // The merged id must appear here and must also be missing from the list of ids above, so the
    // finding is folded in and not reported twice.
    ASSERT_TRUE(store->mergedDiagnosisIds);
    EXPECT_EQ(*store->mergedDiagnosisIds,
              std::vector<std::string>{"diagnosis.servicing.cbsRecentFailures"});
    const auto* cache = findDiagnosis(result, "diagnosis.windowsUpdate.largeCache");
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->summary, "SoftwareDistribution currently uses approximately 3 GB.");
}

TEST(RulePayloads, ResourcePressureReplacesTheSingleResourceFindings) {
    model::AnalysisResult result = analyzeFixture("endpoint-pressure.payload.json");
    std::vector<std::string> expected = {
        "diagnosis.applications.repeatedCrashHang",
        "diagnosis.devices.problemDevices",
        "diagnosis.network.noDnsServers",
        "diagnosis.performance.slowBootLogon",
        "diagnosis.performance.systemResourcePressure",
        "diagnosis.security.defenderProtectionIssue",
        "diagnosis.services.criticalServiceIssue",
        "diagnosis.startup.tooManyItems",
        "diagnosis.system.longUptime",
        "diagnosis.wmi.degraded",
    };
    // The combined pressure diagnosis stands in this list without separate findings for the single
    // resources, so a rule that stops suppressing them shows up as an extra id.
    EXPECT_EQ(sortedIds(result.diagnoses), expected);
    expectSeverityOrder(result.diagnoses);

    const auto* apps = findDiagnosis(result, "diagnosis.applications.repeatedCrashHang");
    ASSERT_TRUE(apps);
    EXPECT_EQ(apps->title, "Fabrikam Mail is repeatedly crashing or hanging");
    EXPECT_EQ(apps->severity, "high");
    EXPECT_EQ(apps->confidence, 97);
    const auto* pressure = findDiagnosis(result, "diagnosis.performance.systemResourcePressure");
    ASSERT_TRUE(pressure);
    EXPECT_EQ(pressure->severity, "high");
    EXPECT_EQ(pressure->confidence, 94);
    const auto* boot = findDiagnosis(result, "diagnosis.performance.slowBootLogon");
    ASSERT_TRUE(boot);
    // The summary is compared as a whole, so the order of its four parts and the separators
    // between them are fixed as well.
    EXPECT_EQ(boot->summary, "Latest boot: 131 s · recent median: 96 s · 3 slow boot sample(s) · "
                             "1 slow sign-in sample(s)");
    EXPECT_EQ(boot->confidence, 89);
    const auto* services = findDiagnosis(result, "diagnosis.services.criticalServiceIssue");
    ASSERT_TRUE(services);
    EXPECT_EQ(services->summary, "Affected services: EventLog.");
    EXPECT_EQ(services->remediationId, "services.restoreCriticalDefaults");
}

} // namespace
} // namespace telvora::rules
