#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace telvora::text {

// Unicode collation, CLDR root order, default strength: <0, 0 or >0.
int compareCollated(std::string_view a, std::string_view b);
inline bool collatedLess(std::string_view a, std::string_view b) {
    return compareCollated(a, b) < 0;
}

// UTF-16 code-unit order over UTF-8 text.
int compareCodeUnits(std::string_view a, std::string_view b);
inline bool codeUnitLess(std::string_view a, std::string_view b) {
    return compareCodeUnits(a, b) < 0;
}

// Stable sorts of text lists.
void sortCollated(std::vector<std::string>& values);
void sortCodeUnits(std::vector<std::string>& values);

} // namespace telvora::text
