/*
 * Checks the rule table returned by windowsCorrelationRules() as a whole rather than one rule at a
 * time. The first test pins the ids and their order and requires each entry to be filled in. The
 * other two build one signal per id in catalogIds, give all of them the same raw JSON, and run
 * each rule over the full set: once with members of the wrong type, once with JSON that is not an
 * object. Diagnoses are collected in table order, so the expected lists depend on that order too.
 */
#include "rules/tests/RuleHarness.h"

namespace telvora::rules::testing {
namespace {

// Adding, removing, renaming or moving a rule fails this test until the list below is changed to
// match.
TEST(WindowsCorrelationRules, TheTableKeepsEvaluationOrder) {
    const std::vector<std::string> expected = {"rule.storage.lowSystemDriveSpace",
                                               "rule.system.longUptime",
                                               "rule.windowsUpdate.criticalState",
                                               "rule.windowsUpdate.pendingReboot",
                                               "rule.windowsUpdate.staleUpdates",
                                               "rule.windowsUpdate.pendingRebootDetailed",
                                               "rule.windowsUpdate.disabledDependency",
                                               "rule.windowsUpdate.largeCache",
                                               "rule.servicing.cbsRecentFailures",
                                               "rule.componentStore.dismCheckHealth",
                                               "rule.componentStore.dismScanHealth",
                                               "rule.system.sfcVerifyOnly",
                                               "rule.upgrade.pantherFailure",
                                               "rule.wmi.serviceUnavailable",
                                               "rule.wmi.repositoryInconsistent",
                                               "rule.wmi.coreQueryFailure",
                                               "rule.wmi.degraded",
                                               "rule.security.defenderProtection",
                                               "rule.services.criticalDisabled",
                                               "rule.startup.tooManyItems",
                                               "rule.network.noConnectivity",
                                               "rule.network.noDns",
                                               "rule.performance.highMemoryUsage",
                                               "rule.performance.highCpuLoad",
                                               "rule.performance.slowBootLogon",
                                               "rule.applications.repeatedCrashHang",
                                               "rule.devices.problemDevices",
                                               "rule.devices.hardwareReliability",
                                               "rule.eventLog.repeatedServiceTimeouts",
                                               "rule.eventLog.recentCriticalErrors",
                                               "rule.performance.systemResourcePressure",
                                               "rule.windowsUpdate.repeatedInstallationFailures",
                                               "rule.componentStore.repairableCorruption",
                                               "rule.componentStore.nonRepairableCorruption"};
    std::vector<std::string> ids;
    // EXPECT rather than ASSERT lets the loop go on after a bad entry, so one run names each
    // incomplete rule by its id.
    for (const auto& rule : windowsCorrelationRules()) {
        ids.push_back(rule.id);
        EXPECT_FALSE(rule.name.empty()) << rule.id;
        EXPECT_FALSE(rule.description.empty()) << rule.id;
        EXPECT_FALSE(rule.appliesTo.empty()) << rule.id;
        // evaluate must hold a callable, because the tests below call it without checking it
        // first.
        EXPECT_TRUE(rule.evaluate) << rule.id;
    }
    // Comparing whole vectors checks content, order and length together: a duplicated id or two
    // swapped rules fails just as one left out does.
    EXPECT_EQ(ids, expected);
}

// Both tests below turn each of these ids into a signal. A rule whose signal id is absent here
// would see no signal and could stay silent for that reason alone, so a new signal id needs an
// entry for these tests to exercise its rule.
const std::vector<std::string> catalogIds = {"system.uptime",
                                             "storage.systemDrive.freeSpace",
                                             "windowsUpdate.status",
                                             "windowsUpdate.pendingReboot",
                                             "windowsUpdate.service.wuauserv",
                                             "windowsUpdate.softwareDistribution",
                                             "security.defender.status",
                                             "services.critical.status",
                                             "startup.items.count",
                                             "network.basicConnectivity",
                                             "memory.physical.usage",
                                             "cpu.load.average",
                                             "performance.bootLogon",
                                             "applications.reliability",
                                             "devices.problemDevices",
                                             "devices.hardwareReliability",
                                             "wmi.health",
                                             "eventLog.system.recentCriticalErrors",
                                             "componentStore.health",
                                             "componentStore.dism.checkHealth",
                                             "componentStore.dism.scanHealth",
                                             "servicing.cbs.recentErrors",
                                             "system.sfc.verifyOnly",
                                             "upgrade.panther.analysis"};

// Every member a rule reads, each given a value of the wrong JSON type.
const char* oddRawData = R"({
    "uptimeDays":"40","drive":5,"freeSpaceGb":"1","freeSpacePercent":true,"freePercent":null,
    "pendingReboot":"true","daysSinceLastSuccessfulUpdate":"90","updateServiceExists":0,
    "updateServiceStartType":false,"pending":1,"reasons":"restart","serviceName":7,
    "displayName":[],"exists":"no","mustExist":"yes","disabled":"true","startMode":{},
    "totalSizeMb":"9000","fileCount":"3","oldestFileAgeDays":"old","enabled":"false",
    "realTimeProtectionEnabled":0,"antivirusSignatureAgeDays":"30","problemCount":"4",
    "services":{"name":"bits"},"count":"40","activeAdapterCount":"1","memoryUsagePercent":"99",
    "averageCpuLoad":"99","topProcesses":"x","latest":[1],"slowBootCount":"5","slowLogonCount":[],
    "applications":[null,3,"x",{"failureCount":"9"}],"devices":7,"uncorrectedWheaCount":"2",
    "service":"stopped","repository":"Inconsistent","cimv2Query":false,"slowQuery":"yes",
    "namespaceFailureCount":"3","days":"x","criticalCount":"2",
    "errorEvents":[null,1,"x",[],{"providerName":7,"id":"7000"}],"successfulUpdateEvents":"x",
    "state":17,"healthy":"x","errorCodes":[null,{"value":7},{"value":["x"]}],
    "relevantLineCount":"4","phases":"x","analyzedLogs":[{"path":7}],"failureLineCount":"1"})";

TEST(WindowsCorrelationRules, WrongTypesReadAsTheirDefaults) {
    // Both statuses are tried because a rule may look at the status as well as the raw data;
    // critical adds one diagnosis to the expected list.
    for (const char* status : {"warning", "critical"}) {
        std::vector<model::Signal> signals;
        for (const auto& id : catalogIds)
            signals.push_back(makeSignal(id, status, oddRawData));
        std::vector<std::string> fired;
        for (const auto& rule : windowsCorrelationRules()) {
            // Declared outside the macro so that the result is still in scope after
            // EXPECT_NO_THROW. If the rule throws, d stays empty and the loop goes on to the next
            // rule.
            std::optional<model::Diagnosis> d;
            EXPECT_NO_THROW(d = rule.evaluate(signals::SignalSet(signals, defaultNow))) << rule.id;
            // Diagnosis ids are collected, not rule ids, since one rule can report under more than
            // one id: the repeated installation failures rule also has a recovered variant.
            if (d) fired.push_back(d->id);
        }
        // With every field at its default, only the rules that fire on defaults remain.
        // A Panther signal whose state is not a known "nothing to report" state is a failure.
        Tags expected = {"diagnosis.upgrade.pantherFailure",
                         "diagnosis.network.noBasicConnectivity"};
        // The critical state rule needs only the status, so odd raw data does not stop it. Its id
        // goes in at the front because the rule stands third in the table, ahead of the Panther
        // and network rules.
        if (std::string(status) == "critical")
            expected.insert(expected.begin(), "diagnosis.windowsUpdate.criticalState");
        EXPECT_EQ(fired, expected) << status;
    }
}

// An array, a string, a number, null and a boolean are all valid JSON, so the case here is a wrong
// top-level type and not broken syntax. Unlike in the test above, even the rules that fire on
// defaults must stay silent; the Panther rule, for one, returns early when hasRawData is false.
TEST(WindowsCorrelationRules, RawDataThatIsNotAnObjectGivesNothing) {
    for (const char* raw : {"[]", "\"text\"", "42", "null", "true"}) {
        std::vector<model::Signal> signals;
        for (const auto& id : catalogIds)
            signals.push_back(makeSignal(id, "warning", raw));
        for (const auto& rule : windowsCorrelationRules())
            EXPECT_FALSE(rule.evaluate(signals::SignalSet(signals, defaultNow)))
                << rule.id << " " << raw;
    }
}

} // namespace
} // namespace telvora::rules::testing
