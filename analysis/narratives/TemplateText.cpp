/*
 * Fills named placeholders in one pass from left to right, copying the text between them
 * unchanged.
 */
#include "narratives/TemplateText.h"

namespace telvora::narratives {

std::string
fillTemplate(std::string_view pattern,
             std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        bool replaced = false;
        if (pattern[i] == '{') {
            for (const auto& [name, value] : values) {
                const std::string_view rest = pattern.substr(i + 1);
                // The strict size check guarantees that a character follows the name, so reading
                // it at name.size() stays in range.
                if (rest.size() > name.size() && rest.substr(0, name.size()) == name &&
                    rest[name.size()] == '}') {
                    out += value;
                    // Skips the name and both braces, three characters for "{R}".
                    i += name.size() + 2;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out += pattern[i++];
    }
    return out;
}

} // namespace telvora::narratives
