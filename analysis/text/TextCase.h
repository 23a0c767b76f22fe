#pragma once

#include <string>
#include <string_view>

namespace telvora::text {

// Trims the white space a script's String.prototype.trim removes (UTF-8 aware).
std::string_view trimText(std::string_view text);
bool isBlank(std::string_view text);

// Lower-casing for comparisons against ASCII words: ASCII letters, U+212A -> "k",
// U+0130 -> "i" + U+0307; every other character unchanged.
std::string lowerForComparison(std::string_view text);
// Trimmed, then lowerForComparison.
std::string trimmedLower(std::string_view text);
// Full Unicode lower-casing by English rules (for display texts); goes through the text services.
std::string lowerForDisplay(std::string_view text);

// ASCII-only case folding, as the "without regard to letter case" comparisons need.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);
bool containsIgnoringAsciiCase(std::string_view haystack, std::string_view needle);
std::string upperAscii(std::string_view text);

} // namespace telvora::text
