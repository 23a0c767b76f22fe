/*
 * Small string helpers with which the rules assemble summaries and replace missing text.
 */
#include "rules/JoinedText.h"

namespace telvora::rules {

std::string joinTexts(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // An empty list gives "", while an empty part still gets its separator.
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

std::string textOr(const std::optional<std::string>& text, std::string_view fallback) {
    return text && !text->empty() ? *text : std::string(fallback);
}

} // namespace telvora::rules
