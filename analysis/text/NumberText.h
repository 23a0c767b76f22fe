#pragma once

#include <string>

namespace telvora::text {

// A number as a script prints it: shortest round-trip digits, no ".0", exponent only beyond
// 1e21 / below 1e-6, -0 as "0", NaN as "NaN", infinities as "Infinity" / "-Infinity".
std::string numberText(double value);
void appendNumberText(std::string& out, double value);

// "+" only above zero, "0" for zero, an ASCII hyphen-minus below zero.
std::string signedNumberText(double value);

} // namespace telvora::text
