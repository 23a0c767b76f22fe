/*
 * Runs simulated scans through the real analysis API and compares the diagnoses it reaches with
 * those each simulated machine is meant to show. A scan payload goes to analyse, and its result
 * can be passed on to analyseAgain together with the output of one deep collector. diagnosesOf
 * then reduces a result to a set of ids, so order and merging do not matter to the comparisons.
 * The repair test scans, repairs and scans again in one SimWorld, because the second scan has to
 * see what the repair left behind.
 */
#include "SimProcess.h"

#include "api/EngineApi.h"

#include <gtest/gtest.h>

#include <set>

using namespace telvora::sim::testing;

namespace {

// What the analysis found: every diagnosis, including those folded into another by the
// evidence merge.
std::set<std::string> diagnosesOf(const Json& result) {
    // Merged ids count as found, so a test does not depend on which diagnosis absorbed which. If A
    // lists B and C as merged, the set holds A, B and C. A diagnosis without the merged list adds
    // only its own id.
    std::set<std::string> ids;
    for (const auto& diagnosis : result["diagnoses"]) {
        ids.insert(diagnosis["id"].get<std::string>());
        for (const auto& merged : diagnosis.value("mergedDiagnosisIds", Json::array()))
            ids.insert(merged.get<std::string>());
    }
    return ids;
}

// A refused payload is recorded as a test failure with the response text, and an empty object is
// returned instead of parsing that text as a result.
Json analyse(const Json& payload, const std::string& target) {
    const auto response = telvora::api::analyzePayloadText(payload.dump(), target);
    EXPECT_TRUE(response.ok) << response.text;
    return response.ok ? Json::parse(response.text) : Json::object();
}

// Takes an earlier analysis result, not a scan payload, plus the text of one signal. It returns a
// result of the same kind, so calls can be chained.
Json analyseAgain(const Json& result, const std::string& signal) {
    const auto response = telvora::api::analyzeAgainWithSignalText(result.dump(), signal);
    EXPECT_TRUE(response.ok) << response.text;
    return response.ok ? Json::parse(response.text) : Json::object();
}

// Lets the tables leave out the common start of the ids: "system.longUptime" becomes
// "diagnosis.system.longUptime".
std::set<std::string> prefixed(std::initializer_list<const char*> ids) {
    std::set<std::string> out;
    for (const char* id : ids)
        out.insert(std::string("diagnosis.") + id);
    return out;
}

} // namespace

TEST(EngineAgreement, EachProfileShowsTheDiagnosesItIsMeantTo) {
    struct Case {
        std::string target;
        std::set<std::string> diagnoses;
    };
    // The sets are compared for equality, so an extra diagnosis fails a case just as a missing one
    // does. A change to a profile or to an engine rule may therefore need a change here.
    const std::vector<Case> cases = {
        {"healthy-pc", {}},
        {"localhost",
         prefixed({"system.longUptime", "startup.tooManyItems", "windowsUpdate.largeCache",
                   "security.defenderProtectionIssue", "applications.repeatedCrashHang"})},
        {"servicing-pc",
         prefixed({"componentStore.repairableCorruption", "componentStore.dismRepairable",
                   "servicing.cbsRecentFailures", "windowsUpdate.repeatedInstallationFailures",
                   "windowsUpdate.staleUpdates"})},
        {"lowdisk-pc", prefixed({"storage.lowSystemDriveSpace", "windowsUpdate.largeCache",
                                 "windowsUpdate.pendingRebootDetailed",
                                 "windowsUpdate.repeatedInstallationFailures"})},
        {"security-pc",
         prefixed({"security.defenderProtectionIssue", "services.criticalServiceIssue",
                   "windowsUpdate.disabledDependency", "wmi.repositoryInconsistent"})},
        {"slow-pc", prefixed({"performance.systemResourcePressure", "performance.slowBootLogon",
                              "startup.tooManyItems", "applications.repeatedCrashHang",
                              "devices.problemDevices", "devices.hardwareReliability",
                              "upgrade.pantherDriverFailure", "eventLog.recentSystemErrors"})},
        {"offline-pc", {}},
    };
    SimWorld world;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const Json result = analyse(world.scan(c.target), c.target);
        EXPECT_EQ(diagnosesOf(result), c.diagnoses);
    }
    // Nothing completed on an unreachable machine: the analysis says it cannot be trusted.
    const Json offline = analyse(world.scan("offline-pc"), "offline-pc");
    // The healthy and the offline machine both yield an empty set above. The confidence value is
    // what tells "nothing wrong" from "nothing could be read".
    EXPECT_EQ(offline["runtime"]["confidence"], "insufficient") << offline.dump();
}

TEST(EngineAgreement, DeepAnalysesJoinTheAnalysis) {
    SimWorld world;
    // This result is replaced on each pass of the loop, so the second collector's signal joins an
    // analysis that already contains the first.
    Json result = analyse(world.scan("servicing-pc"), "servicing-pc");
    for (const char* collector : {"dism-scan-health", "sfc-verify-only"}) {
        const ProcessResult deep =
            world.run("runners/run-single-collector.ps1",
                      {"-Collector", collector, "-TargetComputerName", "servicing-pc"});
        // Stops here on failure, since the collector's standard output is about to be used as a
        // signal.
        ASSERT_EQ(deep.exitCode, 0) << deep.err;
        result = analyseAgain(result, deep.out);
    }
    const auto found = diagnosesOf(result);
    // Both findings are looked up after the two rounds, which also shows that adding the second
    // signal did not drop what the first contributed.
    EXPECT_EQ(found.count("diagnosis.componentStore.dismScanRepairable"), 1u);
    EXPECT_EQ(found.count("diagnosis.system.sfcIntegrityViolations"), 1u);

    // On a healthy machine the deep analyses find nothing.
    Json healthy = analyse(world.scan("healthy-pc"), "healthy-pc");
    for (const char* collector : {"dism-scan-health", "sfc-verify-only"}) {
        const ProcessResult deep =
            world.run("runners/run-single-collector.ps1",
                      {"-Collector", collector, "-TargetComputerName", "healthy-pc"});
        healthy = analyseAgain(healthy, deep.out);
    }
    EXPECT_TRUE(diagnosesOf(healthy).empty());
}

// Each case names the diagnoses one repair has to remove. The rest may stay, as a repair is not
// expected to cure the whole machine.
TEST(EngineAgreement, ARepairRemovesWhatItRepaired) {
    struct Case {
        std::string target;
        std::string script;
        std::set<std::string> gone;
    };
    const std::vector<Case> cases = {
        {"lowdisk-pc", "remediations/cleanupTemporaryFiles.ps1",
         prefixed({"storage.lowSystemDriveSpace"})},
        {"lowdisk-pc", "remediations/resetWindowsUpdateComponents.ps1",
         prefixed({"windowsUpdate.largeCache"})},
        {"servicing-pc", "remediations/restoreComponentStore.ps1",
         prefixed({"componentStore.repairableCorruption", "componentStore.dismRepairable",
                   "servicing.cbsRecentFailures"})},
        {"security-pc", "remediations/restoreCriticalServices.ps1",
         prefixed({"services.criticalServiceIssue", "windowsUpdate.disabledDependency"})},
    };
    // One world serves all cases, so repairs accumulate: the second lowdisk-pc case starts on the
    // machine the first has already cleaned up. That is why "before" is scanned anew in each case.
    SimWorld world;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target + " " + c.script);
        const auto before = diagnosesOf(analyse(world.scan(c.target), c.target));
        // The last argument is false, so the repair really changes the machine, and the scan two
        // lines down can see it.
        const Json repair = world.remediate(c.script, c.target, false);
        EXPECT_TRUE(repair["validation"]["passed"].get<bool>()) << repair.dump();
        const auto after = diagnosesOf(analyse(world.scan(c.target), c.target));
        for (const auto& id : c.gone) {
            // Requiring the diagnosis beforehand keeps the next check from passing merely because
            // the problem was never there.
            EXPECT_EQ(before.count(id), 1u) << id;
            EXPECT_EQ(after.count(id), 0u) << id;
        }
        // Nothing new appears because of a repair.
        for (const auto& id : after)
            EXPECT_EQ(before.count(id), 1u) << id;
    }
}
