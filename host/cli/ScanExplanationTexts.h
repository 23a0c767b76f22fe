#pragma once

#include <string_view>

namespace telvora::cli {

// The labels of the terminal explanation, taken from the product's dictionary.
struct ScanExplanationTexts {
    std::string_view heading;
    std::string_view labelEnd; // ": ", or " : " in French typography
    std::string_view simulated;
    std::string_view healthScore;
    std::string_view healthy, needsAttention, degraded, critical;
    std::string_view healthUnavailable;
    std::string_view scoreUnavailableReason; // why a scan without usable data has no score
    std::string_view priorityProblems;
    std::string_view noPriorityProblems;
    std::string_view cause, impact, action, confidence;
    std::string_view otherFindings;
    std::string_view limitationsTitle;
    std::string_view limitationsSummary; // {completed}, {expected}, {limited}
    std::string_view scoreNote;
    std::string_view confidenceInsufficient, confidenceReduced;
    std::string_view severityCritical, severityHigh, severityMedium, severityLow, severityInfo;
    std::string_view categoryMissing, categoryTimeout, categoryAccessDenied, categoryUnavailable,
        categoryInvalidOutput, categoryExecutionFailed, categoryCollectorReportedError;
};

const ScanExplanationTexts& scanExplanationTexts(std::string_view language);

} // namespace telvora::cli
