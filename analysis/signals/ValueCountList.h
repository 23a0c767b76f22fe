#pragma once

#include "json/JsonValue.h"

#include <string>
#include <string_view>
#include <vector>

namespace telvora::signals {

struct ValueCount {
    std::string value; // trimmed, never blank
    double count = 1;  // whole number
};

// A list of {value, count}: entries whose value is not text or is blank are dropped; a count
// that is a positive finite number is cut to a whole number, anything else reads as 1.
std::vector<ValueCount> readValueCounts(const json::Value& object, std::string_view key);

// A list of {value}: the trimmed text values, empty ones dropped, in order.
std::vector<std::string> readValueTexts(const json::Value& object, std::string_view key);

} // namespace telvora::signals
