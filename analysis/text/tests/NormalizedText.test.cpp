#include "text/NormalizedText.h"

#include <gtest/gtest.h>

#include <string>

namespace telvora::text {
namespace {

TEST(NormalizedText, DecomposesDropsAccentsAndJoinsWordsWithSingleSpaces) {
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

} // namespace
} // namespace telvora::text
