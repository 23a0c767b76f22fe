/*
 * Turns the health reading of WMI into as many as four diagnoses, one per evaluator. An evaluator
 * gives nullopt when the signal is absent, carries no raw data or misses its condition; otherwise
 * it starts from wmiDiagnosis and adds its own texts, severity and evidence. The public functions
 * at the end do no checking themselves: they pair an evaluator with its descriptive strings and
 * the id of the signal it reads, so that the pipeline can run it later.
 */
#include "pipeline/CorrelationRule.h"
#include "rules/EvidenceItems.h"
#include "rules/JoinedText.h"
#include "signals/WmiHealthReader.h"

// Four independent views of wmi.health; none suppresses another, so several can fire together.
namespace telvora::rules {

namespace {

// Sets what the four diagnoses share, including the link back to the signal. Id, title, severity
// and texts are left for the caller to fill in. It takes the signal itself and not the optional,
// so callers must have ruled out an empty reading before they dereference it.
model::Diagnosis wmiDiagnosis(const signals::WmiHealthSignal& wmi) {
    model::Diagnosis d;
    d.status = "problem";
    d.relatedSignalIds = {wmi.id};
    d.category = "system";
    return d;
}

std::optional<model::Diagnosis> evaluateServiceUnavailable(const signals::SignalSet& signals) {
    const auto& wmi = signals::readWmiHealth(signals);
    // The emptiness test has to stay first: short-circuiting is what keeps hasRawData from being
    // read through an empty optional.
    if (!wmi || !wmi->hasRawData) return std::nullopt;
    // Either fact is enough, and an absent value counts as neither, because an empty optional
    // differs from one holding false or true. With serviceRunning absent and serviceDisabled true
    // the rule fires; with both absent it stays silent.
    if (wmi->serviceRunning != std::optional<bool>(false) &&
        wmi->serviceDisabled != std::optional<bool>(true))
        return std::nullopt;
    model::Diagnosis d = wmiDiagnosis(*wmi);
    d.id = "diagnosis.wmi.serviceUnavailable";
    d.title = "Windows Management Instrumentation is unavailable";
    d.severity = "critical";
    d.confidence = 98;
    d.summary = "The WMI service is stopped or disabled.";
    d.probableCause = "The Windows Management Instrumentation service has been stopped, disabled, "
                      "or cannot remain running.";
    d.userImpact = "Windows management, inventory, endpoint management agents, scripts, and "
                   "diagnostic tools may fail or return incomplete information.";
    d.recommendedAction = "Check the Winmgmt service configuration and its dependencies before "
                          "restarting or repairing WMI.";
    d.estimatedFixTime = "5–15 minutes";
    d.tags = {{"wmi", "management-infrastructure"}};
    // These texts come from other fields than the condition does, so the diagnosis can fire while
    // one or both of them read "Unknown".
    d.evidence = {{textEvidence(wmi->id, "WMI service state", textOr(wmi->serviceState, "Unknown")),
                   textEvidence(wmi->id, "WMI service start mode",
                                textOr(wmi->serviceStartMode, "Unknown"))}};
    return d;
}

std::optional<model::Diagnosis> evaluateRepositoryInconsistent(const signals::SignalSet& signals) {
    const auto& wmi = signals::readWmiHealth(signals);
    // The match is exact and case-sensitive, and an absent state does not match. The state
    // "Unknown" is left to evaluateDegraded, so the repository state alone cannot set off both
    // rules.
    if (!wmi || !wmi->hasRawData ||
        wmi->repositoryState != std::optional<std::string>("Inconsistent"))
        return std::nullopt;
    model::Diagnosis d = wmiDiagnosis(*wmi);
    d.id = "diagnosis.wmi.repositoryInconsistent";
    d.title = "The WMI repository is inconsistent";
    d.severity = "high";
    d.confidence = 97;
    d.summary = "Windows reports that the WMI repository is inconsistent.";
    d.probableCause = "WMI repository metadata may be damaged or no longer consistent with "
                      "registered providers.";
    d.userImpact = "Management queries may fail, return incomplete data, or cause management "
                   "products such as MECM to behave incorrectly.";
    d.recommendedAction = "Review WMI Activity errors and provider failures before using "
                          "repository recovery. Avoid resetting the repository as a first action.";
    d.estimatedFixTime = "15–45 minutes";
    d.tags = {{"wmi", "repository"}};
    // The literal can stand in for the field here, since the guard above let only this exact state
    // through.
    d.evidence = {{textEvidence(wmi->id, "Repository state", "Inconsistent")}};
    return d;
}

std::optional<model::Diagnosis> evaluateCoreQueryFailure(const signals::SignalSet& signals) {
    const auto& wmi = signals::readWmiHealth(signals);
    // Fires on an explicit false only. An absent result means the outcome is not known, which is
    // no ground for reporting a failure.
    if (!wmi || !wmi->hasRawData || wmi->cimv2QuerySuccess != std::optional<bool>(false))
        return std::nullopt;
    model::Diagnosis d = wmiDiagnosis(*wmi);
    d.id = "diagnosis.wmi.coreQueryFailure";
    d.title = "Core WMI queries are failing";
    d.severity = "high";
    d.confidence = 96;
    d.summary = "A basic query against root\\cimv2 could not be completed.";
    d.probableCause = "The WMI service, repository, CIM provider infrastructure, or root\\cimv2 "
                      "namespace may be unhealthy.";
    d.userImpact =
        "Hardware/software inventory and management operations that depend on WMI can fail.";
    d.recommendedAction = "Review the WMI service, repository state, namespace accessibility, and "
                          "WMI Activity errors to isolate the failing layer.";
    d.estimatedFixTime = "10–30 minutes";
    d.tags = {{"wmi", "cimv2", "query-failure"}};
    d.evidence = {{textEvidence(wmi->id, "root\\cimv2 query", "Failed")}};
    return d;
}

// The mildest of the four rules. It gathers signs of trouble that do not prove an outage, and it
// can fire beside the more severe ones because it does not test for their conditions.
std::optional<model::Diagnosis> evaluateDegraded(const signals::SignalSet& signals) {
    const auto& wmi = signals::readWmiHealth(signals);
    if (!wmi || !wmi->hasRawData) return std::nullopt;
    // One sign is enough. Two failed namespaces fire the rule even with a fast query and a
    // consistent repository; no failures, no slow query and an absent repository state do not, as
    // absent is not equal to "Unknown". What counts as slow is decided before this point, in the
    // slowQuery value.
    if (!(wmi->namespaceFailureCount > 0 || wmi->slowQuery ||
          wmi->repositoryState == std::optional<std::string>("Unknown")))
        return std::nullopt;
    model::Diagnosis d = wmiDiagnosis(*wmi);
    d.id = "diagnosis.wmi.degraded";
    d.title = "WMI is operating in a degraded state";
    // Replaces the "problem" set by wmiDiagnosis, so this line must come after that call.
    d.status = "attention";
    d.severity = "medium";
    d.confidence = 82;
    d.summary = "WMI is responding, but Telvora found degraded namespace access, query latency, "
                "or repository verification.";
    d.probableCause = "A provider, namespace, or repository operation may be intermittently "
                      "failing or responding slowly.";
    d.userImpact = "Management tools may experience intermittent inventory failures, delays, or "
                   "incomplete results.";
    d.recommendedAction = "Review failed namespaces and recent WMI Activity events before "
                          "attempting any repository repair.";
    d.estimatedFixTime = "10–30 minutes";
    d.tags = {{"wmi", "degraded"}};
    // Latency and error count may be absent and are then shown as 0. The error count is background
    // for the reader and plays no part in the condition above.
    d.evidence = {
        {numberEvidence(wmi->id, "Failed namespaces", wmi->namespaceFailureCount),
         numberEvidence(wmi->id, "Core query latency (ms)", wmi->cimv2QueryLatencyMs.value_or(0)),
         numberEvidence(wmi->id, "Recent WMI errors", wmi->recentErrorCount.value_or(0))}};
    return d;
}

} // namespace

pipeline::CorrelationRule wmiServiceUnavailableRule() {
    // The list is filled by position, so the order of the items matters. The evaluator is passed
    // uncalled, and its diagnosis id carries the prefix "diagnosis." where the rule id has
    // "rule.".
    return {"rule.wmi.serviceUnavailable",
            "WMI service unavailable",
            "Detects a stopped or disabled Windows Management Instrumentation service.",
            {signals::wmiHealthSignalId},
            evaluateServiceUnavailable};
}

pipeline::CorrelationRule wmiRepositoryInconsistentRule() {
    return {"rule.wmi.repositoryInconsistent",
            "WMI repository inconsistent",
            "Detects repository inconsistency reported by winmgmt /verifyrepository.",
            {signals::wmiHealthSignalId},
            evaluateRepositoryInconsistent};
}

pipeline::CorrelationRule wmiCoreQueryFailureRule() {
    return {"rule.wmi.coreQueryFailure",
            "Core WMI query failure",
            "Detects failure of a basic root\\cimv2 query.",
            {signals::wmiHealthSignalId},
            evaluateCoreQueryFailure};
}

// The description names the three triggers tested in evaluateDegraded, so a change to that
// condition needs a change here too.
pipeline::CorrelationRule wmiDegradedRule() {
    return {"rule.wmi.degraded",
            "WMI degraded",
            "Detects namespace failures, high query latency, or uncertain repository verification.",
            {signals::wmiHealthSignalId},
            evaluateDegraded};
}

} // namespace telvora::rules
