#pragma once

#include <string>
#include <string_view>

namespace telvora::text {

// A number as a script prints it: shortest round-trip digits, no ".0", exponent only beyond
// 1e21 / below 1e-6, -0 as "0", NaN as "NaN", infinities as "Infinity" / "-Infinity".
std::string numberText(double value);
void appendNumberText(std::string& out, double value);

// "+" only above zero, "0" for zero, an ASCII hyphen-minus below zero.
std::string signedNumberText(double value);

// The script's layout of shortest digits d1d2...dn standing for d1.d2...dn x 10^exponent:
// ("15", 1) -> "15", ("1", 21) -> "1e+21", ("1", -7) -> "1e-7", ("1", -4) -> "0.0001".
std::string layoutShortestDigits(bool negative, std::string_view digits, int exponent);

} // namespace telvora::text
