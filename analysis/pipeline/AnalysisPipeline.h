#pragma once

#include "model/AnalysisResult.h"
#include "pipeline/AnalysisClock.h"
#include "pipeline/DiagnosticModule.h"

#include <optional>
#include <string>
#include <vector>

namespace telvora::pipeline {

struct AnalysisInput {
    std::string scanId;
    std::optional<model::ScanTarget> target;
    std::string computerName;
    std::string startedAt;
    std::string finishedAt;
    double durationMs = 0;
    std::optional<model::ScanRuntimeSummary> runtime;
    std::vector<model::Signal> signals;
    std::optional<std::vector<const DiagnosticModule*>> modules;
    std::optional<std::vector<CorrelationRule>> correlationRules;
    std::optional<std::vector<rootcause::RootCauseRule>> rootCauseRules;
    std::optional<std::vector<model::RemediationDefinition>> remediationDefinitions;
};

// Signals to an AnalysisResult through the ten stages. Throws AnalysisError (or the error of
// a correlation rule) and produces nothing on failure. Reads the wall clock once.
model::AnalysisResult runAnalysisPipeline(AnalysisInput input, const AnalysisClock& clock);

} // namespace telvora::pipeline
