/*
 * Turns the critical services signal into at most one diagnosis. Evaluation stops without a result
 * when the signal is absent, has no raw data or reports zero problems. Otherwise it collects the
 * names of missing or disabled services and tracks whether all of them can be restored. The
 * automatic remediation is offered only if they can, while severity follows the reported problem
 * count.
 */
#include "pipeline/CorrelationRule.h"
#include "rules/JoinedText.h"
#include "signals/CriticalServicesReader.h"
#include "text/TextCase.h"

namespace telvora::rules {

namespace {

// An absent status or start type compares unequal to the text, so unknown values don't make a
// service affected.
bool isAffected(const signals::CriticalService& s) {
    return s.status == std::optional<std::string>("NotFound") ||
           s.startType == std::optional<std::string>("Disabled");
}

// Only a present, disabled service of the supported set can be restored to its default.
bool isRestorable(const signals::CriticalService& s) {
    if (s.status == std::optional<std::string>("NotFound") ||
        s.startType != std::optional<std::string>("Disabled") || !s.name)
        return false;
    // The names below are lower case, so the reported name has to be folded before comparing.
    std::string name = text::lowerForComparison(*s.name);
    return name == "wuauserv" || name == "bits" || name == "dnscache" || name == "dhcp" ||
           name == "eventlog";
}

std::optional<model::Diagnosis> evaluate(const signals::SignalSet& signals) {
    auto services = signals::readCriticalServices(signals);
    if (!services || !services->hasRawData || services->problemCount == 0) return std::nullopt;
    std::vector<std::string> names;
    bool restorable = true;
    for (const auto& service : services->services) {
        if (!isAffected(service)) continue;
        names.push_back(service.name.value_or(""));
        // One affected service that can't be restored withdraws the remediation for the whole
        // group: a disabled "bits" next to a missing "dhcp" gives none.
        restorable = restorable && isRestorable(service);
    }
    // The flag starts as true and stays so when no service is affected, so an empty list must
    // clear it.
    restorable = restorable && !names.empty();

    model::Diagnosis d;
    d.id = "diagnosis.services.criticalServiceIssue";
    d.title = "One or more critical Windows services need attention";
    d.status = "problem";
    // The count covers every service the collector flagged, listed as affected or not.
    d.severity = services->problemCount >= 2 ? "high" : "medium";
    d.confidence = 86;
    d.summary =
        "Affected services: " + (names.empty() ? std::string("Unknown") : joinTexts(names, ", ")) +
        ".";
    d.probableCause =
        "A Windows service may have been disabled manually, by policy, or by third-party software.";
    d.userImpact = "Windows Update, networking, security, or event logging may not work correctly.";
    d.recommendedAction =
        "Review the affected service startup type and restore the recommended Windows default.";
    d.estimatedFixTime = "3–10 minutes";
    if (restorable) d.remediationId = "services.restoreCriticalDefaults";
    d.relatedSignalIds = {services->id};
    return d;
}

} // namespace

pipeline::CorrelationRule criticalServicesRule() {
    return {"rule.services.criticalDisabled",
            "Critical services disabled",
            "Detects critical Windows services that are missing or disabled.",
            {signals::criticalServicesSignalId},
            evaluate};
}

} // namespace telvora::rules
