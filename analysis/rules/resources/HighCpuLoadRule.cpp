/*
 * Reports high average CPU load as a single diagnosis. The factory hands out a file-local function
 * that reads the CPU signal, compares the average with two fixed limits and, where it can, names
 * the first of the top processes as a likely cause. The process list affects only the wording, not
 * whether a finding is made.
 */
#include "pipeline/CorrelationRule.h"
#include "signals/CpuLoadReader.h"
#include "text/NumberText.h"

namespace telvora::rules {

namespace {

std::optional<model::Diagnosis> evaluate(const signals::SignalSet& signals) {
    const auto& cpu = signals::readCpuLoad(signals);
    if (!cpu || !cpu->hasRawData) return std::nullopt;
    // A missing average becomes 0, which falls below the limit and so gives no finding.
    double load = cpu->averageCpuLoad.value_or(0);
    // Both limits are inclusive: 84.9 gives nothing, 85 gives medium with confidence 80, and 95
    // gives high with confidence 90.
    if (load < 85) return std::nullopt;
    bool high = load >= 95;
    // A top entry without a usable name would put an empty or missing name into the sentence.
    const std::optional<std::string>& topName =
        cpu->topProcesses.empty() ? std::nullopt : cpu->topProcesses.front().name;

    model::Diagnosis d;
    // SystemResourcePressureRule.cpp refers to this id in its suppression list, so the two strings
    // must stay equal.
    d.id = "diagnosis.performance.highCpuLoad";
    d.title = "CPU usage is very high";
    d.status = "problem";
    d.severity = high ? "high" : "medium";
    d.confidence = high ? 90 : 80;
    d.summary = "Average CPU load during the scan was " + text::numberText(load) + "%.";
    d.probableCause = topName && !topName->empty()
                          ? *topName + " appears among the top CPU consumers."
                          : "One or more processes may be consuming significant CPU resources.";
    d.userImpact = "The PC may feel slow, applications may freeze, and battery usage may increase.";
    d.recommendedAction = "Review the top CPU-consuming processes and stop or update the "
                          "responsible application if appropriate.";
    d.estimatedFixTime = "5–15 minutes";
    d.relatedSignalIds = {cpu->id};
    return d;
}

} // namespace

pipeline::CorrelationRule highCpuLoadRule() {
    return {"rule.performance.highCpuLoad",
            "High CPU load",
            "Detects sustained high CPU load during the scan.",
            {signals::cpuLoadSignalId},
            evaluate};
}

} // namespace telvora::rules
