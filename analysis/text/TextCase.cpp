/*
 * Trims, lower-cases and compares UTF-8 text, handing over to the text services when a display
 * text holds a non-ASCII byte. Trimming decodes whole characters from both ends and returns a
 * view, so the caller's storage must outlive the result. The comparison helpers work byte by byte:
 * bytes of 0x80 and above are not ASCII letters, so multi-byte characters pass through them
 * intact.
 */
#include "text/TextCase.h"

#include "text/TextServices.h"

#include <cstdint>

namespace telvora::text {

namespace {

// The script's trim set (String.prototype.trim, regex \s): note U+0085, U+180E and U+200B are
// not in it.
bool isScriptWhiteSpace(char32_t c) {
    if (c >= 0x09 && c <= 0x0D) return true;
    if (c == 0x20 || c == 0xA0 || c == 0x1680) return true;
    if (c >= 0x2000 && c <= 0x200A) return true;
    return c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Where char is signed, a byte such as 0xC2 would read as negative and miss the range tests in
// decodeAt.
unsigned char byteAt(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]);
}

// Decodes the UTF-8 sequence at `pos`; a malformed byte reads as one U+FFFD, which is never
// trimmed.
char32_t decodeAt(std::string_view text, std::size_t pos, std::size_t& length) {
    const unsigned char lead = byteAt(text, pos);
    length = 1;
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t c = 0;
    // 0xC0 and 0xC1 could begin only overlong two-byte forms, so they are refused here and the
    // overlong check below needs just the longer forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        c = lead & 0x07;
    } else {
        return 0xFFFD;
    }
    // A sequence cut off by the end is malformed: with E2 80 as the last two bytes, pos + 2 equals
    // the size.
    if (pos + static_cast<std::size_t>(extra) >= text.size()) return 0xFFFD;
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byteAt(text, pos + static_cast<std::size_t>(i));
        if ((b & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms must not pass for white space.
    if ((extra == 2 && c < 0x800) || (extra == 3 && (c < 0x10000 || c > 0x10FFFF))) return 0xFFFD;
    length = static_cast<std::size_t>(extra) + 1;
    return c;
}

bool isAsciiUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
char asciiLower(char c) {
    return isAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

// If the whole text is white space, the first loop reaches the end, the second does not run and
// the view is empty.
std::string_view trimText(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t length = 0;
        if (!isScriptWhiteSpace(decodeAt(text, begin, length))) break;
        begin += length;
    }
    std::size_t end = text.size();
    while (end > begin) {
        // Step back to the start of the last character (at most three continuation bytes).
        std::size_t start = end - 1;
        while (start > begin && end - start < 4 && (byteAt(text, start) & 0xC0) == 0x80)
            --start;
        std::size_t length = 0;
        const char32_t c = decodeAt(text, start, length);
        // The character must end exactly at `end`. In "a", 20, 80 the step back lands on the
        // space, which decodes with length 1 and leaves the stray 80 uncovered, so trimming stops.
        if (start + length != end || !isScriptWhiteSpace(c)) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

bool isBlank(std::string_view text) {
    return trimText(text).empty();
}

std::string lowerForComparison(std::string_view text) {
    // In place first: appending byte by byte is slow in the WebAssembly build.
    std::string lowered(text);
    bool mayHoldSpecial = false;
    for (char& c : lowered) {
        c = asciiLower(c);
        mayHoldSpecial = mayHoldSpecial || c == '\xC4' || c == '\xE2';
    }
    // 0xC4 and 0xE2 are the lead bytes of the two special characters below; without them the first
    // pass is already the answer.
    if (!mayHoldSpecial) return lowered;
    std::string out;
    // Each U+0130 grows from two bytes to three, so the spare bytes cover two of them; more make
    // the string reallocate.
    out.reserve(lowered.size() + 2);
    for (std::size_t i = 0; i < lowered.size(); ++i) {
        const char c = lowered[i];
        // The only two characters whose lower case holds ASCII letters: U+0130 and U+212A.
        if (c == '\xC4' && i + 1 < lowered.size() && lowered[i + 1] == '\xB0') {
            out.append("i\xCC\x87");
            ++i;
        } else if (c == '\xE2' && i + 2 < lowered.size() && lowered[i + 1] == '\x84' &&
                   lowered[i + 2] == '\xAA') {
            out.push_back('k');
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string trimmedLower(std::string_view text) {
    return lowerForComparison(trimText(text));
}

std::string lowerForDisplay(std::string_view text) {
    // One non-ASCII byte sends the whole text to the services; pure ASCII is lowered here without
    // that call.
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return services::toLowerEnglish(text);
    std::string out(text);
    for (char& c : out)
        c = asciiLower(c);
    return out;
}

// Comparing byte sizes first is valid because folding an ASCII letter keeps its length.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

// An empty needle is found in any haystack, even an empty one.
bool containsIgnoringAsciiCase(std::string_view haystack, std::string_view needle) {
    if (needle.size() > haystack.size()) return false;
    for (std::size_t i = 0; i + needle.size() <= haystack.size(); ++i)
        if (equalsIgnoringAsciiCase(haystack.substr(i, needle.size()), needle)) return true;
    return false;
}

std::string upperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

} // namespace telvora::text
