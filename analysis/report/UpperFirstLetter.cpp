/*
 * Capitalises the first letter of UTF-8 text by looking at its bytes, without a locale, and copies
 * the rest unchanged.
 */
#include "report/UpperFirstLetter.h"

namespace telvora::report {

std::string upperFirstLetter(std::string_view text) {
    if (text.empty()) return std::string();
    // Plain char may be signed, in which case a comparison with 0xC3 would fail.
    const auto first = static_cast<unsigned char>(text[0]);
    if (first >= 'a' && first <= 'z')
        return static_cast<char>(first - 'a' + 'A') + std::string(text.substr(1));
    // Latin-1 letters are two bytes: C3 xx.
    if (first == 0xC3 && text.size() >= 2) {
        const auto second = static_cast<unsigned char>(text[1]);
        const std::string rest(text.substr(2));
        if (second == 0x9F) return "SS" + rest;       // ß
        if (second == 0xBF) return "\xC5\xB8" + rest; // ÿ -> Ÿ
        // Lower case lies 0x20 above upper case: "é" is C3 A9 and becomes C3 89, "É". B7 is the
        // division sign and has no upper case.
        if (second >= 0xA0 && second <= 0xBE && second != 0xB7) {
            std::string out;
            out.push_back(static_cast<char>(0xC3));
            out.push_back(static_cast<char>(second - 0x20));
            return out + rest;
        }
    }
    return std::string(text);
}

} // namespace telvora::report
