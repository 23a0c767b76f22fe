/*
 * Turns the scan runner's text into a ScanPayload or throws ScanPayloadError. Parsing comes first,
 * then the checks on the required metadata and signals, and last the optional target. The
 * accessors read the kept document again and rely on those checks.
 */
#include "payload/ScanPayload.h"

#include "json/JsonParse.h"

#include <cmath>

namespace telvora::payload {
namespace {

// Being noreturn, it ends the caller's path, so the code after a failed check may dereference the
// value.
[[noreturn]] void failWith(std::string_view message) {
    throw ScanPayloadError("Unable to parse PowerShell scan result: " + std::string(message));
}

// Required metadata must be non-empty text; a value of another kind fails as well.
std::string requiredText(const json::Value& document, std::string_view key) {
    const std::string* value = json::findString(document, key);
    if (!value || value->empty()) failWith(invalidPayloadMessage);
    return *value;
}

} // namespace

// A JSON null counts as absent, so callers only have to test for nullptr.
const json::Value* ScanPayload::runtime() const {
    const json::Value* raw = document.find("runtime");
    return raw && !raw->isNull() ? raw : nullptr;
}

// Valid only after parseScanPayload has succeeded: the lookup is dereferenced unchecked, and a
// default-constructed payload has no signals.
const json::Array& ScanPayload::signals() const {
    return document.find("signals")->asArray();
}

ScanPayload parseScanPayload(std::string_view text) {
    ScanPayload payload;
    try {
        payload.document = json::parse(text);
    } catch (const json::ParseError& error) {
        failWith(error.what());
    }
    const json::Value& document = payload.document;
    if (!document.isObject()) failWith(invalidPayloadMessage);
    payload.scanId = requiredText(document, "scanId");
    payload.computerName = requiredText(document, "computerName");
    payload.startedAt = requiredText(document, "startedAt");
    payload.finishedAt = requiredText(document, "finishedAt");
    const json::Value* duration = document.find("durationMs");
    if (!duration || !duration->isFiniteNumber()) failWith(invalidPayloadMessage);
    payload.durationMs = duration->asNumber();
    if (!json::findArray(document, "signals")) failWith(invalidPayloadMessage);
    // A missing target is no error. Within a target, a member that is missing or not text becomes
    // an empty string.
    if (const json::Value* target = json::findObject(document, "target")) {
        const std::string* type = json::findString(*target, "type");
        const std::string* name = json::findString(*target, "computerName");
        payload.target = model::ScanTarget{type ? *type : "", name ? *name : ""};
    }
    return payload;
}

} // namespace telvora::payload
