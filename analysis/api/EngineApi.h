#pragma once

#include <optional>
#include <string>
#include <string_view>

// The engine's operations as JSON text in and JSON text out. Nothing here throws: a failure
// comes back as its message. The CLI and the WebAssembly module both call these.
namespace telvora::api {

struct EngineResponse {
    bool ok = false;
    std::string text; // the JSON result when ok, else the error message
};

// nowIso: the analysis clock as ISO 8601 text; the system clock when absent.
EngineResponse analyzePayloadText(std::string_view payloadText, std::string_view typedTarget,
                                  std::optional<std::string_view> nowIso = std::nullopt);

EngineResponse analyzeAgainWithSignalText(std::string_view resultJson, std::string_view signalJson,
                                          std::optional<std::string_view> nowIso = std::nullopt);

// What changed between two analysis results of a computer (ScanComparison JSON).
EngineResponse compareResultsText(std::string_view previousResultJson,
                                  std::string_view currentResultJson);

// The display texts of a diagnosis or of a problem in a language ("fr"; anything else is
// English), as a JSON object of texts.
EngineResponse diagnosisDisplayTextJson(std::string_view diagnosisJson, std::string_view language);
EngineResponse problemDisplayTextJson(std::string_view problemJson, std::string_view language);

// The drawer's narratives of a problem in a language: {"causalSteps": one sentence per step of
// its causal chain, "relatedFindings": [{"title", "explanation"}] per related diagnosis,
// "analysisLimits": the localized limitations}.
EngineResponse problemExplanationTextJson(std::string_view problemJson, std::string_view language);

// The event-log rules' classification of System log events: given a JSON array of event objects
// (providerName, id, timeCreated, message), a JSON array of class names in the same order.
EngineResponse classifySystemEventsText(std::string_view eventsJson);

// Whether an analysis result can be compared, stored in the history and reported: given the
// result's `runtime` member as JSON ("null" or empty when it has none); answers "true" or "false".
EngineResponse isScanUsableText(std::string_view runtimeSummaryJson);

// The diagnostic report of a scan: request {"scan", "comparison" (or null), "locale",
// "generatedAt" (ISO text, required: the engine reads no clock for it), "remediationSessions"};
// answers {"html", "fileName", "pdfFileName"}.
EngineResponse buildReportText(std::string_view requestJson);

// The finding that holds a stored score below the healthy band: given an object with the result's
// `healthScore`, `finishedAt`, `problems` and `ungroupedDiagnoses` (a whole analysis result
// will do), {"score", "diagnosisId", "title" (in the language)} or null when nothing holds it.
EngineResponse scoreHeldByText(std::string_view scoreJson, std::string_view language);

// The ScanTarget a typed computer name stands for, as JSON.
EngineResponse resolveScanTargetText(std::string_view typedName);

} // namespace telvora::api
