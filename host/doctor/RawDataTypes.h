#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace telvora::doctor {

// The JSON type of a catalog rawData field; null always passes (a fact not established).
enum class FieldType { Text, Time, Integer, Number, Boolean, List, Object, NumberOrText };

// The type of a catalog field path ("interfaces[].ipv4Addresses[].prefixLength"), or nothing
// for a path the catalog does not name.
std::optional<FieldType> rawDataFieldType(std::string_view fieldPath);

bool hasFieldType(const nlohmann::ordered_json& value, FieldType type);

// "a whole number", "an ISO date-time text", ...
std::string_view describeFieldType(FieldType type);
// What a value is, in the same words: "text", "a list", ...
std::string_view describeValue(const nlohmann::ordered_json& value);

// ISO 8601 date and time, as the scripts write collectedAt and every time field.
bool isIsoDateTime(std::string_view text);

} // namespace telvora::doctor
