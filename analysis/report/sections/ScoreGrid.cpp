/*
 * Writes a row of four counters: problems, other findings, signals and available fixes. The first
 * three are plain list sizes, the last one is filtered.
 */
#include "report/MetricBox.h"
#include "report/sections/ReportSections.h"

#include <algorithm>

namespace telvora::report {

void writeScoreGrid(const ReportContext& context, std::string& out) {
    const auto& scan = context.input.scan;
    const auto& labels = context.labels;
    // Plans with any other availability are left out, so this can be lower than the number of
    // remediation plans.
    const auto fixes = std::count_if(
        scan.remediationPlans.begin(), scan.remediationPlans.end(),
        [](const model::RemediationPlan& plan) { return plan.availability == "available"; });
    out += "<section class=\"score-grid\">";
    appendMetricBox(out, labels.priorityProblems, std::to_string(scan.problems.size()));
    appendMetricBox(out, labels.otherFindings, std::to_string(scan.ungroupedDiagnoses.size()));
    appendMetricBox(out, labels.signals, std::to_string(scan.signals.size()));
    appendMetricBox(out, labels.fixesAvailable, std::to_string(fixes));
    out += "</section>\n";
}

} // namespace telvora::report
