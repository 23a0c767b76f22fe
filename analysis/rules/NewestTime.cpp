/*
 * Keeps a running maximum, replacing text and instant together only when a text parses to a
 * strictly later instant.
 */
#include "rules/NewestTime.h"

#include "text/IsoDate.h"

namespace telvora::rules {

void NewestTime::consider(const std::optional<std::string>& text) {
    if (!text) return;
    std::optional<std::int64_t> parsed = text::parseIsoDateTime(*text);
    if (!parsed || (instant_ && *parsed <= *instant_)) return;
    instant_ = parsed;
    text_ = *text;
}

} // namespace telvora::rules
