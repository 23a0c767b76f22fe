/*
 * Weighs hardware error counts from one signal and reports them as a single diagnosis. A threshold
 * check first drops isolated events, then the remaining counts decide the summary, severity,
 * confidence and probable cause. Uncorrected errors outrank recurring WHEA events, which outrank
 * storage resets. No remediation is attached, and the result sets its own category and tags.
 */
#include "pipeline/CorrelationRule.h"
#include "rules/JoinedText.h"
#include "signals/HardwareReliabilityReader.h"
#include "text/NumberText.h"

namespace telvora::rules {

namespace {

std::optional<model::Diagnosis> evaluate(const signals::SignalSet& signals) {
    auto hw = signals::readHardwareReliability(signals);
    if (!hw || !hw->hasRawData || hw->status == "unknown") return std::nullopt;
    double u = hw->uncorrectedWheaCount;
    double w7 = hw->wheaLast7d;
    double w24 = hw->wheaLast24h;
    double s7 = hw->storageReliabilityLast7d;
    // Isolated corrected errors and isolated storage resets raise nothing.
    if (u == 0 && w7 < 3 && s7 < 3) return std::nullopt;

    std::vector<std::string> parts;
    // At least one part is added, since passing the check above needs a nonzero count. Counts
    // below their threshold are still listed: one WHEA event beside four storage events appears in
    // the summary.
    if (u != 0) parts.push_back(text::numberText(u) + " uncorrected WHEA event(s)");
    if (w7 != 0) parts.push_back(text::numberText(w7) + " WHEA event(s) in 7 days");
    if (s7 != 0)
        parts.push_back(text::numberText(s7) + " storage reset/timeout event(s) in 7 days");

    model::Diagnosis d;
    d.id = "diagnosis.devices.hardwareReliability";
    d.title = "Windows detected recurring hardware reliability errors";
    d.status = "problem";
    // With u = 1 the result is "critical" if w24 is above zero and "high" otherwise. With u = 0,
    // five WHEA events in the week give "high" and four give "medium".
    d.severity = u > 0 && w24 > 0 ? "critical" : (u > 0 || w7 >= 5) ? "high" : "medium";
    // The value 82 is reached only through storage events, because u is zero and w7 is below 3
    // there. The cause text below divides the cases the same way.
    d.confidence = u > 0 ? 96 : w7 >= 3 ? 90 : 82;
    d.summary = joinTexts(parts, " · ");
    d.probableCause =
        u != 0 || w7 >= 3
            ? "Windows Hardware Error Architecture recorded hardware-level reliability errors. The "
              "affected layer may be CPU, memory, PCIe, firmware, a device, or its driver path."
            : "Windows recorded repeated storage resets or timeouts. The storage device, "
              "controller, firmware, power management, or driver stack may be involved.";
    d.userImpact = "The endpoint may experience freezes, unexpected restarts, device instability, "
                   "data-transfer errors, or reduced reliability.";
    d.recommendedAction =
        "Review the latest hardware events, update BIOS/firmware and relevant "
        "drivers, then run vendor hardware diagnostics before replacing hardware.";
    d.estimatedFixTime = "15–45 minutes";
    d.relatedSignalIds = {hw->id};
    d.category = "hardware";
    d.tags = {{"hardware", "whea", "reliability"}};
    return d;
}

} // namespace

pipeline::CorrelationRule hardwareReliabilityRule() {
    return {"rule.devices.hardwareReliability",
            "Hardware reliability / WHEA",
            "Detects uncorrected or recurring hardware reliability evidence without penalizing "
            "isolated historical corrected errors.",
            {signals::hardwareReliabilitySignalId},
            evaluate};
}

} // namespace telvora::rules
