/*
 * Reads the JSON that a remediation script writes as progress. Missing keys and values of the
 * wrong type become defaults or stay empty, so any valid JSON, even a bare number, yields a
 * progress.
 */
#include "RemediationProgress.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace telvora::host {
namespace {

std::optional<std::uint64_t> nonNegativeInteger(const nlohmann::json& document, const char* key) {
    if (!document.is_object()) return std::nullopt;
    auto found = document.find(key);
    // Negative and fractional numbers count as missing.
    if (found == document.end() || !found->is_number_unsigned()) return std::nullopt;
    return found->get<std::uint64_t>();
}

std::string textOr(const nlohmann::json& document, const char* key, const char* fallback) {
    if (!document.is_object()) return fallback;
    auto found = document.find(key);
    if (found == document.end() || !found->is_string()) return fallback;
    return found->get<std::string>();
}

// Keeps the low eight bits so that the value fits the field: 5 stays 5, and 258 becomes 2.
std::optional<std::uint8_t> lowByte(std::optional<std::uint64_t> value) {
    if (!value) return std::nullopt;
    return static_cast<std::uint8_t>(*value & 0xFF);
}

} // namespace

std::optional<RemediationProgress> parseRemediationProgress(std::string_view text) {
    // The false argument makes a syntax error come back as a discarded value and not as an
    // exception, so an empty or half-written file is ordinary input.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) return std::nullopt;
    RemediationProgress progress;
    progress.phase = textOr(document, "phase", "remediating");
    progress.message = textOr(document, "message", "Applying remediation");
    // A reported 250 is stored as 100.
    if (auto percent = nonNegativeInteger(document, "percent"))
        progress.percent = std::min<std::uint64_t>(*percent, 100);
    progress.stepIndex = lowByte(nonNegativeInteger(document, "stepIndex"));
    progress.stepTotal = lowByte(nonNegativeInteger(document, "stepTotal"));
    return progress;
}

} // namespace telvora::host
