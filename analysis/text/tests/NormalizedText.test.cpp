/*
 * Compares normalizedText with fixed examples, then with a slower reference built here.
 * byDefinition decomposes the text through services::nfkd and filters the result byte by byte, and
 * the last test requires both to agree over a sweep of characters that utf8 encodes.
 */
#include "text/NormalizedText.h"
#include "text/TextServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace telvora::text {
namespace {

TEST(NormalizedText, DecomposesDropsAccentsAndJoinsWordsWithSingleSpaces) {
    // Some literals are split after a hex escape because the next letter, such as b or e, would
    // otherwise be read as another hex digit.
    const std::pair<std::string, std::string> cases[] = {
        {"Caf\xC3\xA9 \xEF\xAC\x81n \xE2\x91\xA0 \xEF\xBC\xB8\xC2\xB2\xE2\x80\x94test",
         "cafe fin 1 x2 test"},          // Café ﬁn ① Ｘ²—test
        {"\xC4\xB0stanbul", "istanbul"}, // U+0130
        {"e\xE2\x83\x97x", "e x"},       // U+20D7 is a mark outside the range
        {"a\xCC\x80"
         "b",
         "ab"}, // U+0300 leaves no separator
        {"a\xCD\xAF"
         "b",
         "ab"}, // U+036F neither
        {"a\xCD\xB0"
         "b",
         "a b"},               // U+0370 is a separator
        {"\xE1\xB4\xAC", "a"}, // U+1D2C: decomposed before lower-casing
        {"\xE2\x84\xAA"
         "B",
         "kb"},             // Kelvin sign
        {"\xC7\x84", "dz"}, // U+01C4
        {"stra\xC3\x9F"
         "e",
         "stra e"}, // ß has no decomposition
        {"  Hello,   World!! ", "hello world"},
        {"Disk C: 87.5% used", "disk c 87 5 used"},
        {"---", ""},
        {"", ""},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(normalizedText(input), expected) << input;
}

// Writes at most three bytes, enough for the characters used here; one above U+FFFF would come out
// malformed. For example, U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

// The definition itself, step by step over the platform's NFKD: the oracle for the shortcut
// that keeps Latin-1 and common punctuation off the platform.
std::string byDefinition(const std::string& text) {
    const std::string decomposed = services::nfkd(text);
    std::string out;
    // A separator is only remembered. The space is written when the next letter or digit arrives
    // and only if something precedes it, so leading and trailing runs vanish and inner runs become
    // one space.
    bool separator = false;
    for (std::size_t i = 0; i < decomposed.size(); ++i) {
        const auto byte = static_cast<unsigned char>(decomposed[i]);
        // U+0300 to U+036F are encoded as CC 80 to CD AF, so only these two lead bytes need
        // decoding. CD B0 is U+0370, fails the range test and ends up as a separator.
        if ((byte == 0xCC || byte == 0xCD) && i + 1 < decomposed.size()) {
            const char32_t mark = ((byte & 0x1F) << 6) | (decomposed[i + 1] & 0x3F);
            if (mark >= 0x300 && mark <= 0x36F) {
                // Skips the second byte of the mark and leaves the separator flag as it was, so a
                // mark between two letters does not part them.
                ++i;
                continue;
            }
        }
        char c = decomposed[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            if (separator && !out.empty()) out.push_back(' ');
            separator = false;
            out.push_back(c);
        } else {
            separator = true;
        }
    }
    return out;
}

TEST(NormalizedText, AgreesWithTheDefinitionForEveryLatinCharacterAndCommonPunctuation) {
    std::vector<char32_t> characters;
    for (char32_t c = 0; c <= 0x52F; ++c)
        characters.push_back(c);
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x2044,
                       0x2192, 0x202F, 0x20AC, 0x2122, 0x2460, 0xFB01, 0xFF21})
        characters.push_back(c);
    for (const char32_t c : characters) {
        // Neighbours matter: the letters and digits show whether the character separates or joins,
        // and the combining acute before it tests marks that decomposition may reorder.
        for (const std::string& text :
             {utf8(c), "Ab" + utf8(c) + "9z", "e" + utf8(0x301) + utf8(c)}) {
            EXPECT_EQ(normalizedText(text), byDefinition(text))
                << "U+" << std::hex << static_cast<unsigned>(c);
        }
    }
}

} // namespace
} // namespace telvora::text
