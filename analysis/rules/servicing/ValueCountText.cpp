/*
 * Renders counted values as one line, in the order given and without sorting.
 */
#include "rules/servicing/ValueCountText.h"

#include "text/NumberText.h"

namespace telvora::rules {

std::string valueCountText(const std::vector<signals::ValueCount>& values) {
    if (values.empty()) return "None extracted";
    std::string out;
    for (std::size_t i = 0; i < values.size() && i < 5; ++i) {
        if (i > 0) out += ", ";
        out += values[i].value;
        // Entries a with count 3 and b with count 1 give "a ×3, b".
        if (values[i].count > 1) out += " ×" + text::numberText(values[i].count);
    }
    return out;
}

} // namespace telvora::rules
