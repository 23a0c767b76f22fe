/*
 * Assembles the Windows diagnostic module as one value: fixed identity, a table of collectors
 * written here, and three lists fetched from the correlation, root cause and remediation builders.
 * Nothing is collected or evaluated here, and no state is kept between calls, so each call fills a
 * new module that belongs to the caller.
 */
#include "modules/WindowsModule.h"

#include "remediation/WindowsRemediationDefinitions.h"
#include "rootcause/WindowsRootCauseRules.h"
#include "rules/WindowsCorrelationRules.h"

namespace telvora::modules {

pipeline::DiagnosticModule windowsModule() {
    pipeline::DiagnosticModule module;
    module.id = "windows";
    module.name = "Windows Diagnostics";
    module.version = "1.0.0";
    module.enabledByDefault = true;
    // The first string is unique in this table, but the third is not: "performance", "devices" and
    // "system" each appear on two rows, so the third cannot identify a single collector.
    module.collectors = {
        {"windows.system", "System", "system"},
        {"windows.storage", "Storage", "storage"},
        {"windows.windows-update", "Windows Update", "windowsUpdate"},
        {"windows.security", "Security", "security"},
        {"windows.services", "Services", "services"},
        {"windows.startup", "Startup", "startup"},
        {"windows.network", "Network", "network"},
        {"windows.performance", "Performance", "performance"},
        {"windows.application-reliability", "Application Reliability", "applications"},
        {"windows.boot-logon", "Boot / Logon Performance", "performance"},
        {"windows.devices", "Devices", "devices"},
        {"windows.hardware-reliability", "Hardware Reliability / WHEA", "devices"},
        {"windows.recent-changes", "Recent Changes", "system"},
        {"windows.wmi", "WMI", "wmi"},
        {"windows.event-log", "Event Log", "eventLog"},
        {"windows.component-store", "Component Store", "componentStore"},
        {"windows.upgrade-panther", "Windows Upgrade / Panther", "upgrade"},
    };
    // These lists are stored just as their builders return them, so their order is decided there.
    module.correlationRules = rules::windowsCorrelationRules();
    module.rootCauseRules = rootcause::windowsRootCauseRules();
    module.remediationDefinitions = remediation::windowsRemediationDefinitions();
    return module;
}

} // namespace telvora::modules
