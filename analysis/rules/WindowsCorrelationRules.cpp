/*
 * Assembles the ordered list of correlation rules for Windows. The factories are declared here by
 * hand and called once each per request, so every call returns newly built rules and no state is
 * kept between calls. Each rule carries its own id, title, description, input signals and
 * evaluation function, which leaves this list to decide only membership and order.
 */
#include "rules/WindowsCorrelationRules.h"

namespace telvora::rules {

// One factory per rule, each in its own file under rules/.
pipeline::CorrelationRule lowSystemDriveSpaceRule();
// These declarations stand in for headers of the rule files, so a factory renamed in its own file
// shows up here only as an unresolved symbol at link time.
pipeline::CorrelationRule longUptimeRule();
pipeline::CorrelationRule updateCriticalStateRule();
pipeline::CorrelationRule updatePendingRebootRule();
pipeline::CorrelationRule staleUpdatesRule();
pipeline::CorrelationRule pendingRebootDetailedRule();
pipeline::CorrelationRule disabledUpdateDependencyRule();
pipeline::CorrelationRule largeUpdateCacheRule();
pipeline::CorrelationRule cbsRecentFailuresRule();
pipeline::CorrelationRule dismCheckHealthRule();
pipeline::CorrelationRule dismScanHealthRule();
pipeline::CorrelationRule sfcVerifyOnlyRule();
pipeline::CorrelationRule pantherFailureRule();
pipeline::CorrelationRule wmiServiceUnavailableRule();
pipeline::CorrelationRule wmiRepositoryInconsistentRule();
pipeline::CorrelationRule wmiCoreQueryFailureRule();
pipeline::CorrelationRule wmiDegradedRule();
pipeline::CorrelationRule defenderProtectionRule();
pipeline::CorrelationRule criticalServicesRule();
pipeline::CorrelationRule tooManyStartupItemsRule();
// This factory and noDnsRule are defined together, because their evaluations split the same signal
// between them.
pipeline::CorrelationRule noConnectivityRule();
pipeline::CorrelationRule noDnsRule();
pipeline::CorrelationRule highMemoryUsageRule();
pipeline::CorrelationRule highCpuLoadRule();
pipeline::CorrelationRule slowBootLogonRule();
pipeline::CorrelationRule repeatedCrashHangRule();
pipeline::CorrelationRule problemDevicesRule();
pipeline::CorrelationRule hardwareReliabilityRule();
pipeline::CorrelationRule repeatedServiceTimeoutsRule();
pipeline::CorrelationRule recentCriticalErrorsRule();
pipeline::CorrelationRule systemResourcePressureRule();
pipeline::CorrelationRule repeatedUpdateFailuresRule();
pipeline::CorrelationRule repairableCorruptionRule();
pipeline::CorrelationRule nonRepairableCorruptionRule();

// Evaluation order matters: diagnoses of equal severity keep it.
std::vector<pipeline::CorrelationRule> windowsCorrelationRules() {
    // A new rule needs both a declaration above and an entry here; with the declaration alone the
    // code still builds, but the rule is absent from the result. Elements of a braced list are
    // copied into the vector, so CorrelationRule has to stay copyable.
    return {
        lowSystemDriveSpaceRule(),
        longUptimeRule(),
        updateCriticalStateRule(),
        updatePendingRebootRule(),
        staleUpdatesRule(),
        pendingRebootDetailedRule(),
        disabledUpdateDependencyRule(),
        largeUpdateCacheRule(),
        cbsRecentFailuresRule(),
        dismCheckHealthRule(),
        dismScanHealthRule(),
        sfcVerifyOnlyRule(),
        pantherFailureRule(),
        wmiServiceUnavailableRule(),
        wmiRepositoryInconsistentRule(),
        wmiCoreQueryFailureRule(),
        wmiDegradedRule(),
        defenderProtectionRule(),
        criticalServicesRule(),
        tooManyStartupItemsRule(),
        noConnectivityRule(),
        noDnsRule(),
        highMemoryUsageRule(),
        highCpuLoadRule(),
        slowBootLogonRule(),
        repeatedCrashHangRule(),
        problemDevicesRule(),
        hardwareReliabilityRule(),
        repeatedServiceTimeoutsRule(),
        recentCriticalErrorsRule(),
        systemResourcePressureRule(),
        repeatedUpdateFailuresRule(),
        repairableCorruptionRule(),
        nonRepairableCorruptionRule(),
    };
}

} // namespace telvora::rules
