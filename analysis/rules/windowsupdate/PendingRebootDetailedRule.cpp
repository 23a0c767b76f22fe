/*
 * Reports a pending Windows restart, naming the reasons where the signal supplies them. Whether
 * there are reasons decides the confidence, the summary wording and the evidence text together, so
 * the three always agree.
 */
#include "pipeline/CorrelationRule.h"
#include "rules/EvidenceItems.h"
#include "rules/JoinedText.h"
#include "signals/PendingRebootReader.h"

namespace telvora::rules {

namespace {

std::optional<model::Diagnosis> evaluate(const signals::SignalSet& signals) {
    auto reboot = signals::readPendingReboot(signals);
    if (!reboot || !reboot->hasRawData || !reboot->pending) return std::nullopt;
    // A pending restart without reasons is still reported, only with confidence 88 in place of 96
    // and a general summary. The joined text is used only when this flag is true, so an empty join
    // never reaches the user.
    bool hasReasons = !reboot->reasons.empty();
    std::string reasons = joinTexts(reboot->reasons, ", ");

    model::Diagnosis d;
    d.id = "diagnosis.windowsUpdate.pendingRebootDetailed";
    d.title = "Windows servicing is waiting for a restart";
    d.status = "attention";
    d.severity = "medium";
    d.confidence = hasReasons ? 96 : 88;
    d.summary = hasReasons ? "A restart is required by: " + reasons + "."
                           : "Windows reports that servicing operations are waiting for a restart.";
    d.probableCause = "A previous update, servicing operation, file replacement, or computer "
                      "rename has not completed.";
    d.userImpact = "Updates and system repairs may remain incomplete, and later installations may "
                   "continue to fail.";
    d.recommendedAction = "Restart the PC, then run Telvora again to confirm that the pending "
                          "state has cleared.";
    d.estimatedFixTime = "2–5 minutes";
    d.relatedSignalIds = {reboot->id};
    d.category = "windowsUpdate";
    d.tags = {{"windows-update", "pending-reboot", "servicing"}};
    d.evidence = {{boolEvidence(reboot->id, "Restart required", true),
                   textEvidence(reboot->id, "Reasons", hasReasons ? reasons : "Unspecified")}};
    // The suppressed id belongs to the plainer restart diagnosis built from the update status
    // signal. Without this entry the same restart could be reported twice. The string must match
    // that rule's id exactly.
    d.suppressesDiagnosisIds = {{"diagnosis.windowsUpdate.pendingReboot"}};
    return d;
}

} // namespace

pipeline::CorrelationRule pendingRebootDetailedRule() {
    return {"rule.windowsUpdate.pendingRebootDetailed",
            "Detailed Windows Update pending reboot",
            "Detects servicing operations waiting for a Windows restart.",
            {signals::pendingRebootSignalId},
            evaluate};
}

} // namespace telvora::rules
