/*
 * Checks, repairs and trims UTF-8 held in plain byte strings. isValidUtf8 and decodeUtf8Lossy both
 * step through the text with sequenceLength, one stopping at the first bad sequence and the other
 * replacing it, so they agree on what is valid. Trimming does not use that decoder: it compares
 * bytes with the encoded forms of white space at both ends.
 */
#include "Utf8Text.h"

#include <cstddef>
#include <cstdint>

namespace telvora::host {
namespace {

// Length of the well-formed sequence at `at`, or 0 with `invalidLength` set to the
// maximal subpart to replace (the WHATWG / Unicode "substitution of maximal subparts").
std::size_t sequenceLength(std::string_view bytes, std::size_t at, std::size_t& invalidLength) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    const std::uint8_t lead = byte(at);
    // Set before the first return, so a caller that skips invalidLength bytes moves on by at least
    // one and its loop ends.
    invalidLength = 1;
    if (lead < 0x80) return 1;
    std::size_t needed = 0;
    std::uint8_t low = 0x80, high = 0xBF;
    // C0 and C1 are left out: they could only give a two-byte form of a character that fits in
    // one.
    if (lead >= 0xC2 && lead <= 0xDF) {
        needed = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        needed = 2;
        // The second byte has a narrower range after some leads. Below A0 after E0 the form would
        // be overlong, and above 9F after ED it would be a surrogate: ED A0 80 stands for U+D800.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        needed = 3;
        // Below 90 after F0 is overlong again, and above 8F after F4 would pass U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    for (std::size_t k = 1; k <= needed; ++k) {
        if (at + k >= bytes.size()) return 0;
        const std::uint8_t next = byte(at + k);
        if (next < low || next > high) return 0;
        // The narrow range applies to the second byte only; later ones take the full 80 to BF.
        low = 0x80;
        high = 0xBF;
        // Counts the bytes that fitted so far. In E2 82 41 the 82 fits and the 41 does not, so the
        // result is 0 with invalidLength 2, and 41 is read again as the letter A.
        invalidLength = k + 1;
    }
    return needed + 1;
}

} // namespace

bool isValidUtf8(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t invalid = 0;
        const std::size_t length = sequenceLength(bytes, at, invalid);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::string decodeUtf8Lossy(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    std::size_t at = 0;
    std::size_t validFrom = 0;
    while (at < bytes.size()) {
        // ASCII runs are the common case of script output; copy them in one go.
        if (static_cast<std::uint8_t>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        std::size_t invalid = 0;
        const std::size_t length = sequenceLength(bytes, at, invalid);
        if (length != 0) {
            at += length;
            continue;
        }
        // Copies the valid run that is still pending. For "ab", FF, "cd" this adds "ab" and the
        // replacement character, then validFrom becomes 3 and "cd" is left for the final append.
        text.append(bytes.substr(validFrom, at - validFrom));
        text += "\xEF\xBF\xBD";
        at += invalid;
        validFrom = at;
    }
    // When nothing was replaced, validFrom is still 0 and this copies the whole text. When the
    // text ends in a bad sequence it equals the size, and substr gives an empty view.
    text.append(bytes.substr(validFrom));
    return text;
}

namespace {

// Byte length of the Unicode white-space character at the start of `text`, or 0.
std::size_t whiteSpaceAt(std::string_view text) {
    if (text.empty()) return 0;
    const auto c0 = static_cast<std::uint8_t>(text[0]);
    if (c0 == ' ' || (c0 >= 0x09 && c0 <= 0x0D)) return 1;
    if (text.size() >= 2 && c0 == 0xC2) {
        const auto c1 = static_cast<std::uint8_t>(text[1]);
        if (c1 == 0x85 || c1 == 0xA0) return 2;
    }
    if (text.size() >= 3) {
        const auto c1 = static_cast<std::uint8_t>(text[1]);
        const auto c2 = static_cast<std::uint8_t>(text[2]);
        if (c0 == 0xE1 && c1 == 0x9A && c2 == 0x80) return 3; // U+1680
        if (c0 == 0xE2 && c1 == 0x80 && (c2 <= 0x8A || c2 == 0xA8 || c2 == 0xA9 || c2 == 0xAF))
            return 3; // U+2000..U+200A, U+2028, U+2029, U+202F
        if (c0 == 0xE2 && c1 == 0x81 && c2 == 0x9F) return 3; // U+205F
        if (c0 == 0xE3 && c1 == 0x80 && c2 == 0x80) return 3; // U+3000
    }
    return 0;
}

std::size_t whiteSpaceBefore(std::string_view text) {
    for (std::size_t length = 1; length <= 3 && length <= text.size(); ++length) {
        // The match must fill the whole ending. In "x a" the ending " a" starts with a space but
        // yields 1, not 2, so nothing is cut. For E2 80 89 the endings of one and two bytes fail
        // and the third matches.
        if (whiteSpaceAt(text.substr(text.size() - length)) == length) return length;
    }
    return 0;
}

} // namespace

std::string trimWhiteSpace(std::string_view text) {
    // Text that is all white space is used up here, and the second loop then stops at once on the
    // empty view.
    while (const std::size_t n = whiteSpaceAt(text))
        text.remove_prefix(n);
    while (const std::size_t n = whiteSpaceBefore(text))
        text.remove_suffix(n);
    return std::string(text);
}

} // namespace telvora::host
