/*
 * Condenses the Windows Update service signals into one high-severity diagnosis when a required
 * service is missing or a service is disabled. The readings are filtered first, and the affected
 * ones then supply the labels, evidence and related ids in the same order. A remediation is
 * attached only if each affected service qualifies for it. The exported function pairs this
 * evaluation with its rule texts and signal ids.
 */
#include "pipeline/CorrelationRule.h"
#include "rules/EvidenceItems.h"
#include "rules/JoinedText.h"
#include "signals/UpdateServiceReader.h"
#include "text/TextCase.h"

namespace telvora::rules {

namespace {

// The flags are optional, so comparing against an engaged value makes an unknown flag count as no
// match. A service with mustExist true but exists unknown is therefore not missing, and an absent
// service that need not exist is not reported on that ground.
bool isAffected(const signals::UpdateServiceSignal& s) {
    if (!s.hasRawData) return false;
    bool missing =
        s.mustExist == std::optional<bool>(true) && s.exists == std::optional<bool>(false);
    return missing || s.disabled == std::optional<bool>(true);
}

// Only a present, disabled core service can be restored to its default start mode.
bool isRestorable(const signals::UpdateServiceSignal& s) {
    if (s.exists == std::optional<bool>(false) || s.disabled != std::optional<bool>(true) ||
        !s.serviceName)
        return false;
    // The name is lowered first, so "BITS" matches and the literals must stay in lower case. Other
    // services, such as UsoSvc, yield false here and so leave the diagnosis without a remediation.
    std::string name = text::lowerForComparison(*s.serviceName);
    return name == "wuauserv" || name == "bits" || name == "cryptsvc";
}

// An empty name counts as absent, and the caller picks the fallback: the summary falls back to
// "Unknown service", the evidence to the signal's own name.
std::optional<std::string> labelOf(const signals::UpdateServiceSignal& s) {
    if (s.displayName && !s.displayName->empty()) return s.displayName;
    if (s.serviceName && !s.serviceName->empty()) return s.serviceName;
    return std::nullopt;
}

std::optional<model::Diagnosis> evaluate(const signals::SignalSet& signals) {
    std::vector<signals::UpdateServiceSignal> affected;
    for (auto& service : signals::readUpdateServices(signals))
        if (isAffected(service)) affected.push_back(std::move(service));
    if (affected.empty()) return std::nullopt;

    std::vector<std::string> labels;
    std::vector<std::string> ids;
    std::vector<model::EvidenceItem> evidence;
    // Starting at true works because the list is known to be non-empty here. One service that
    // fails the test clears the flag for good: a disabled bits next to a missing wuauserv gives no
    // remediation.
    bool restorable = true;
    for (const auto& s : affected) {
        std::optional<std::string> label = labelOf(s);
        labels.push_back(label.value_or("Unknown service"));
        ids.push_back(s.id);
        evidence.push_back(textEvidence(s.id, "Service", label.value_or(s.name)));
        evidence.push_back(textEvidence(s.id, "Startup mode", textOr(s.startMode, "Unavailable")));
        restorable = restorable && isRestorable(s);
    }

    model::Diagnosis d;
    d.id = "diagnosis.windowsUpdate.disabledDependency";
    d.title = "A Windows Update dependency is disabled or unavailable";
    d.status = "problem";
    d.severity = "high";
    d.confidence = 97;
    d.summary = "Affected services: " + joinTexts(labels, ", ") + ".";
    d.probableCause =
        "One or more services required by the Windows Update workflow are disabled or missing.";
    d.userImpact = "Windows may be unable to download, validate, install, or repair updates.";
    d.recommendedAction =
        "Review the affected service configuration and restore the supported Windows defaults.";
    d.estimatedFixTime = "3–10 minutes";
    if (restorable) d.remediationId = "services.restoreCriticalDefaults";
    d.relatedSignalIds = std::move(ids);
    d.category = "services";
    d.tags = {{"windows-update", "windows-update-failure", "windows-update-dependency",
               "service-disabled", "services"}};
    d.evidence = std::move(evidence);
    // This diagnosis names the concrete services, so it replaces the general critical-state one.
    d.suppressesDiagnosisIds = {{"diagnosis.windowsUpdate.criticalState"}};
    return d;
}

} // namespace

pipeline::CorrelationRule disabledUpdateDependencyRule() {
    return {"rule.windowsUpdate.disabledDependency",
            "Disabled Windows Update dependency",
            "Detects a required Windows Update service that is missing or disabled.",
            {"windowsUpdate.service.wuauserv", "windowsUpdate.service.bits",
             "windowsUpdate.service.cryptsvc", "windowsUpdate.service.UsoSvc",
             "windowsUpdate.service.WaaSMedicSvc"},
            evaluate};
}

} // namespace telvora::rules
