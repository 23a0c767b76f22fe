/*
 * Reports high physical memory usage as a single diagnosis, based on one percentage from the
 * memory signal. The factory supplies the rule's id, texts and required signal together with the
 * file-local function that does the check.
 */
#include "pipeline/CorrelationRule.h"
#include "signals/MemoryUsageReader.h"
#include "text/NumberText.h"

namespace telvora::rules {

namespace {

std::optional<model::Diagnosis> evaluate(const signals::SignalSet& signals) {
    const auto& memory = signals::readMemoryUsage(signals);
    if (!memory || !memory->hasRawData) return std::nullopt;
    // An unknown percentage counts as 0, so missing data cannot raise a finding.
    double percent = memory->memoryUsagePercent.value_or(0);
    if (percent < 85) return std::nullopt;
    // Affects severity and confidence only: 90 percent gives medium and 82, 95 percent gives high
    // and 92.
    bool high = percent >= 95;

    model::Diagnosis d;
    // This id is also listed in SystemResourcePressureRule.cpp, so change both together.
    d.id = "diagnosis.performance.highMemoryUsage";
    d.title = "Physical memory usage is high";
    d.status = "problem";
    d.severity = high ? "high" : "medium";
    d.confidence = high ? 92 : 82;
    d.summary = "Memory usage is currently " + text::numberText(percent) + "%.";
    d.probableCause = "Several applications or background processes may be consuming memory.";
    d.userImpact = "The PC may feel slow, switch applications slowly, or start paging to disk.";
    d.recommendedAction = "Review memory-heavy applications and close or uninstall unnecessary "
                          "background apps.";
    d.estimatedFixTime = "5–15 minutes";
    d.relatedSignalIds = {memory->id};
    return d;
}

} // namespace

pipeline::CorrelationRule highMemoryUsageRule() {
    return {"rule.performance.highMemoryUsage",
            "High memory usage",
            "Detects high physical memory pressure.",
            {signals::memoryUsageSignalId},
            evaluate};
}

} // namespace telvora::rules
