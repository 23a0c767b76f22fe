#include "api/EngineApi.h"

#include "api/AnalysisEntries.h"
#include "model/RecordJson.h"
#include "text/IsoDate.h"
#include "json/JsonParse.h"
#include "json/JsonWrite.h"

#include <exception>
#include <memory>
#include <new>

namespace telvora::api {
namespace {

std::unique_ptr<pipeline::AnalysisClock> clockFor(std::optional<std::string_view> nowIso) {
    if (!nowIso) return std::make_unique<pipeline::SystemClock>();
    auto now = text::parseIsoDateTime(*nowIso);
    if (!now)
        throw std::invalid_argument("The analysis time is not an ISO 8601 date-time: " +
                                    std::string(*nowIso));
    return std::make_unique<pipeline::FixedClock>(*now);
}

template <typename Operation> EngineResponse respond(Operation operation) {
    try {
        return {true, operation()};
    } catch (const std::bad_alloc&) {
        return {false, "The analysis ran out of memory."};
    } catch (const std::exception& error) {
        return {false, error.what()};
    }
}

json::Value parseDocument(std::string_view text, const char* what) {
    try {
        return json::parse(text);
    } catch (const json::ParseError& error) {
        throw std::invalid_argument(std::string("Unable to read the ") + what + ": " +
                                    error.what());
    }
}

} // namespace

EngineResponse analyzePayloadText(std::string_view payloadText, std::string_view typedTarget,
                                  std::optional<std::string_view> nowIso) {
    return respond([&] {
        auto clock = clockFor(nowIso);
        return model::writeAnalysisResult(analyzeScanPayload(payloadText, typedTarget, *clock));
    });
}

EngineResponse analyzeAgainWithSignalText(std::string_view resultJson, std::string_view signalJson,
                                          std::optional<std::string_view> nowIso) {
    return respond([&] {
        auto clock = clockFor(nowIso);
        json::Value result = parseDocument(resultJson, "analysis result");
        if (!result.isObject())
            throw std::invalid_argument("The analysis result must be a JSON object.");
        json::Value signal = parseDocument(signalJson, "signal");
        if (!signal.isObject()) throw std::invalid_argument("The signal must be a JSON object.");
        auto current = model::analysisResultFromJson(result);
        return model::writeAnalysisResult(
            analyzeAgainWithSignal(current, model::signalFromJson(signal), *clock));
    });
}

} // namespace telvora::api
