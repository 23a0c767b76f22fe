/*
 * Offers the engine's operations over text: read the input into records, call the domain function,
 * write its answer back as text. Each function does its work inside the callable given to respond,
 * so a std::exception from parsing, from a check or from the domain code becomes a failed
 * response. Work moved outside that callable would lose this protection. The two analysis
 * operations also choose their clock there.
 */
#include "api/EngineApi.h"

#include "api/AnalysisEntries.h"
#include "api/ApiResponse.h"
#include "comparison/CompareScans.h"
#include "comparison/ScanComparisonJson.h"
#include "model/RecordJson.h"
#include "narratives/DiagnosisDisplayText.h"
#include "narratives/ProblemDisplayText.h"
#include "payload/ScanPayload.h"
#include "report/BuildReport.h"
#include "report/ReportFileName.h"
#include "report/ReportRequestJson.h"
#include "text/IsoDate.h"
#include "json/JsonParse.h"
#include "json/JsonWrite.h"

#include <exception>
#include <memory>
#include <new>

namespace telvora::api {
namespace {

// Time text that is present but unreadable throws instead of falling back to the system clock, so
// a mistyped time cannot silently give a result the current date. The two clocks are different
// types, hence the owning pointer to their base.
std::unique_ptr<pipeline::AnalysisClock> clockFor(std::optional<std::string_view> nowIso) {
    if (!nowIso) return std::make_unique<pipeline::SystemClock>();
    auto now = text::parseIsoDateTime(*nowIso);
    if (!now)
        throw std::invalid_argument("The analysis time is not an ISO 8601 date-time: " +
                                    std::string(*nowIso));
    return std::make_unique<pipeline::FixedClock>(*now);
}

} // namespace

EngineResponse analyzePayloadText(std::string_view payloadText, std::string_view typedTarget,
                                  std::optional<std::string_view> nowIso) {
    return respond([&] {
        // The callable owns the clock and lends it by reference, so it outlives the analysis. A
        // bad time is reported before the payload is read.
        auto clock = clockFor(nowIso);
        return model::writeAnalysisResult(analyzeScanPayload(payloadText, typedTarget, *clock));
    });
}

EngineResponse analyzeAgainWithSignalText(std::string_view resultJson, std::string_view signalJson,
                                          std::optional<std::string_view> nowIso) {
    return respond([&] {
        // The order decides which error is answered when several inputs are bad: the time first,
        // then the result, then the signal.
        auto clock = clockFor(nowIso);
        auto current = model::analysisResultFromJson(objectDocument(resultJson, "analysis result"));
        json::Value signal = objectDocument(signalJson, "signal");
        return model::writeAnalysisResult(
            analyzeAgainWithSignal(current, model::signalFromJson(signal), *clock));
    });
}

EngineResponse compareResultsText(std::string_view previousResultJson,
                                  std::string_view currentResultJson) {
    return respond([&] {
        // The words "earlier" and "later" end up in the error text and tell which argument was
        // refused. The order matters to compare as well: swapped, resolved and added would trade
        // places and the score change would flip its sign.
        auto previous = model::analysisResultFromJson(
            objectDocument(previousResultJson, "earlier analysis result"));
        auto current = model::analysisResultFromJson(
            objectDocument(currentResultJson, "later analysis result"));
        return json::write(comparison::toJson(comparison::compare(previous, current)));
    });
}

EngineResponse diagnosisDisplayTextJson(std::string_view diagnosisJson, std::string_view language) {
    return respond([&] {
        auto texts = narratives::diagnosisDisplayText(
            model::diagnosisFromJson(objectDocument(diagnosisJson, "diagnosis")), language);
        return json::write(json::Value(json::Object{{"title", texts.title},
                                                    {"summary", texts.summary},
                                                    {"probableCause", texts.probableCause},
                                                    {"userImpact", texts.userImpact},
                                                    {"recommendedAction", texts.recommendedAction},
                                                    {"estimatedFixTime", texts.estimatedFixTime}}));
    });
}

// Takes the same path as a diagnosis but answers with other members: impact and headline are here,
// probableCause and userImpact are not.
EngineResponse problemDisplayTextJson(std::string_view problemJson, std::string_view language) {
    return respond([&] {
        auto texts = narratives::problemDisplayText(
            model::problemFromJson(objectDocument(problemJson, "problem")), language);
        return json::write(json::Value(json::Object{{"title", texts.title},
                                                    {"summary", texts.summary},
                                                    {"impact", texts.impact},
                                                    {"recommendedAction", texts.recommendedAction},
                                                    {"estimatedFixTime", texts.estimatedFixTime},
                                                    {"headline", texts.headline}}));
    });
}

EngineResponse isScanUsableText(std::string_view runtimeSummaryJson) {
    return respond([&] {
        // Stays without a value for empty text and for JSON null alike, which is how a result
        // without a runtime reaches isScanUsable. Other values that are not objects are refused.
        // objectDocument would not do here, since it refuses null.
        std::optional<model::ScanRuntimeSummary> summary;
        // Empty text is not valid JSON, so it has to be sorted out before the parser sees it.
        if (!runtimeSummaryJson.empty()) {
            json::Value document = parseDocument(runtimeSummaryJson, "runtime summary");
            if (!document.isNull()) {
                if (!document.isObject())
                    throw std::invalid_argument("The runtime summary must be a JSON object.");
                summary = model::scanRuntimeSummaryFromJson(document);
            }
        }
        // The bare words true and false are complete JSON texts, so no writer is needed.
        return std::string(payload::isScanUsable(summary) ? "true" : "false");
    });
}

EngineResponse buildReportText(std::string_view requestJson) {
    return respond([&] {
        const report::ReportInput input =
            report::reportInputFromJson(objectDocument(requestJson, "report request"));
        std::string fileName = report::reportFileName(input.scan, input.language);
        // Needs fileName intact, so it comes before the object below moves that string away.
        std::string pdfName = report::pdfFileName(fileName);
        return json::write(json::Value(json::Object{{"html", report::buildReport(input)},
                                                    {"fileName", std::move(fileName)},
                                                    {"pdfFileName", std::move(pdfName)}}));
    });
}

EngineResponse resolveScanTargetText(std::string_view typedName) {
    // The typed name is plain text and is not parsed as JSON; only the answer is written as JSON.
    return respond(
        [&] { return json::write(model::toJson(payload::resolveScanTarget(typedName))); });
}

} // namespace telvora::api
