// The engine API as C functions for the WebAssembly module. Each returns a malloc'd
// NUL-terminated buffer: "1" followed by the result JSON, or "0" followed by the error
// message; the caller frees it with telvora_free_response.
#include "api/EngineApi.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

// Copies the response into one malloc'd block, so it outlives the C++ string. The two extra bytes
// hold the flag and the terminator: a successful response with the text {} takes four bytes.
char* respond(const telvora::api::EngineResponse& response) {
    auto* buffer = static_cast<char*>(std::malloc(response.text.size() + 2));
    // Null is the one answer without a flag, so the caller has to test for it before reading the
    // first byte.
    if (!buffer) return nullptr;
    buffer[0] = response.ok ? '1' : '0';
    // The length comes from size(), so a NUL inside the text would be copied, but a reader of C
    // strings would stop there.
    std::memcpy(buffer + 1, response.text.data(), response.text.size());
    buffer[response.text.size() + 1] = '\0';
    return buffer;
}

// Keeps null apart from empty text: null becomes no value, "" becomes an empty view. The view
// borrows the caller's memory, which must stay valid during the call.
std::optional<std::string_view> optionalText(const char* text) {
    return text ? std::optional<std::string_view>(text) : std::nullopt;
}

} // namespace

extern "C" {

// A null payload or target becomes empty text, because a C++ string or view must not be built from
// a null pointer. A null nowIso is passed on as absent.
char* telvora_analyze_payload(const char* payload, const char* typedTarget, const char* nowIso) {
    return respond(telvora::api::analyzePayloadText(
        payload ? payload : "", typedTarget ? typedTarget : "", optionalText(nowIso)));
}

char* telvora_analyze_again(const char* resultJson, const char* signalJson, const char* nowIso) {
    return respond(telvora::api::analyzeAgainWithSignalText(
        resultJson ? resultJson : "", signalJson ? signalJson : "", optionalText(nowIso)));
}

char* telvora_compare(const char* previousJson, const char* currentJson) {
    return respond(telvora::api::compareResultsText(previousJson ? previousJson : "",
                                                    currentJson ? currentJson : ""));
}

char* telvora_diagnosis_texts(const char* diagnosisJson, const char* language) {
    return respond(telvora::api::diagnosisDisplayTextJson(diagnosisJson ? diagnosisJson : "",
                                                          language ? language : ""));
}

char* telvora_problem_texts(const char* problemJson, const char* language) {
    return respond(telvora::api::problemDisplayTextJson(problemJson ? problemJson : "",
                                                        language ? language : ""));
}

char* telvora_is_scan_usable(const char* runtimeSummaryJson) {
    return respond(telvora::api::isScanUsableText(runtimeSummaryJson ? runtimeSummaryJson : ""));
}

char* telvora_resolve_scan_target(const char* typedName) {
    return respond(telvora::api::resolveScanTargetText(typedName ? typedName : ""));
}

char* telvora_build_report(const char* requestJson) {
    return respond(telvora::api::buildReportText(requestJson ? requestJson : ""));
}

char* telvora_problem_explanation(const char* problemJson, const char* language) {
    return respond(telvora::api::problemExplanationTextJson(problemJson ? problemJson : "",
                                                            language ? language : ""));
}

char* telvora_classify_events(const char* eventsJson) {
    return respond(telvora::api::classifySystemEventsText(eventsJson ? eventsJson : ""));
}

// A null language becomes "en" here, while the other functions that take a language pass empty
// text. An empty language that is not null is passed on unchanged.
char* telvora_score_held_by(const char* scoreJson, const char* language) {
    return respond(
        telvora::api::scoreHeldByText(scoreJson ? scoreJson : "", language ? language : "en"));
}

// Has to be std::free, to match the malloc in respond. Null is accepted, so the result of a failed
// allocation can be passed too.
void telvora_free_response(char* response) {
    std::free(response);
}
}
