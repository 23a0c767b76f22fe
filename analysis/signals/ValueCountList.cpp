/*
 * Extracts cleaned text values, with or without counts, from JSON arrays of objects. Order is kept
 * and equal values are not merged.
 */
#include "signals/ValueCountList.h"

#include "signals/RawFields.h"
#include "text/TextCase.h"

#include <cmath>

namespace telvora::signals {

std::vector<ValueCount> readValueCounts(const json::Value& object, std::string_view key) {
    std::vector<ValueCount> out;
    for (const auto& entry : arrayAt(object, key)) {
        std::optional<std::string> value = textAt(entry, "value");
        if (!value || text::isBlank(*value)) continue;
        // A count of 2.7 becomes 2, while 0, -3 or a missing count becomes 1, so an entry is not
        // lost over its count.
        std::optional<double> count = numberAt(entry, "count");
        out.push_back(
            {std::string(text::trimText(*value)), count && *count > 0 ? std::floor(*count) : 1.0});
    }
    return out;
}

std::vector<std::string> readValueTexts(const json::Value& object, std::string_view key) {
    std::vector<std::string> out;
    for (const auto& entry : arrayAt(object, key)) {
        std::optional<std::string> value = textAt(entry, "value");
        if (!value) continue;
        std::string_view trimmed = text::trimText(*value);
        // trimmed is only a view, so an owned string is built from it while value is still alive.
        if (!trimmed.empty()) out.emplace_back(trimmed);
    }
    return out;
}

} // namespace telvora::signals
