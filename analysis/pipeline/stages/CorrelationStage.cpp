/*
 * Runs the correlation rules in list order over one shared SignalSet and returns their diagnoses,
 * highest severity rank first. An exception from a rule is not caught here, so it ends the
 * analysis.
 */
#include "pipeline/stages/PipelineStages.h"

#include "text/Severity.h"

#include <algorithm>

namespace telvora::pipeline::stages {

std::vector<model::Diagnosis> runCorrelationRules(const std::vector<CorrelationRule>& rules,
                                                  const std::vector<model::Signal>& signals,
                                                  std::int64_t nowEpochMs) {
    signals::SignalSet signalSet(signals, nowEpochMs);
    std::vector<model::Diagnosis> diagnoses;
    for (const auto& rule : rules) {
        // Calling an empty std::function throws, so a rule without an evaluate function is
        // skipped.
        if (!rule.evaluate) continue;
        if (auto diagnosis = rule.evaluate(signalSet)) diagnoses.push_back(std::move(*diagnosis));
    }
    // Equal severities keep rule order.
    std::stable_sort(diagnoses.begin(), diagnoses.end(), [](const auto& a, const auto& b) {
        return text::severityRank(a.severity) > text::severityRank(b.severity);
    });
    return diagnoses;
}

} // namespace telvora::pipeline::stages
