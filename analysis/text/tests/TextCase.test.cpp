/*
 * Checks trimming, blank tests, case changes and case-insensitive matching on UTF-8 text. The
 * functions differ in reach: lowerForDisplay also lowers accented and Greek letters,
 * lowerForComparison leaves an accented capital alone, and the matching functions fold ASCII
 * letters only. The special characters are written as bytes, so that the exact sequence under test
 * is visible.
 */
#include "text/TextCase.h"

#include <gtest/gtest.h>

#include <string>

namespace telvora::text {
namespace {

struct TrimCase {
    std::string input;
    std::string expected;
};

TEST(TextCase, TrimsExactlyTheScriptWhiteSpace) {
    // Trimming must work on whole characters. E0 80 A0 would decode to a plain space if overlong
    // forms were accepted, so it has to stay. The cut E2 80 begins like U+2000 but is kept, and it
    // also protects the space before it, which is then no longer at the end.
    const TrimCase cases[] = {
        {"  a b  ", "a b"},
        {"\t\n\v\f\r a \r\n", "a"},
        {"\xC2\xA0"
         "a"
         "\xC2\xA0",
         "a"}, // U+00A0
        {"\xE1\x9A\x80"
         "a"
         "\xE3\x80\x80",
         "a"}, // U+1680, U+3000
        {"\xE2\x80\x80\xE2\x80\x8A"
         "a"
         "\xE2\x80\xAF",
         "a"}, // U+2000, U+200A, U+202F
        {"\xE2\x80\xA8\xE2\x80\xA9"
         "a"
         "\xE2\x81\x9F",
         "a"}, // U+2028, U+2029, U+205F
        {"\xEF\xBB\xBF"
         "a"
         "\xEF\xBB\xBF",
         "a"}, // U+FEFF
        {"\xC2\x85"
         "a"
         "\xC2\x85",
         "\xC2\x85"
         "a"
         "\xC2\x85"}, // U+0085 stays
        {"\xE1\xA0\x8E"
         "a",
         "\xE1\xA0\x8E"
         "a"}, // U+180E stays
        {"a"
         "\xE2\x80\x8B",
         "a"
         "\xE2\x80\x8B"},          // U+200B stays
        {"\xC3\xA9 ", "\xC3\xA9"}, // a multi-byte last letter
        {"\xE0\x80\xA0"
         "a",
         "\xE0\x80\xA0"
         "a"},                        // an overlong blank is not one
        {"a \xE2\x80", "a \xE2\x80"}, // a cut sequence is kept
        {"   ", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trimText(c.input), c.expected) << c.input;
}

TEST(TextCase, BlankMeansNothingLeftAfterTrimming) {
    EXPECT_TRUE(isBlank(""));
    EXPECT_TRUE(isBlank(" \t\xE3\x80\x80"));
    // U+200B is not trimmed, so a text that holds nothing else is not blank.
    EXPECT_FALSE(isBlank("\xE2\x80\x8B"));
    EXPECT_FALSE(isBlank(" x "));
}

TEST(TextCase, LowerCasesForComparisonAgainstAsciiWords) {
    // The Kelvin sign and U+0130 are handled because their lower-case forms contain an ASCII
    // letter, which could match an ASCII word. U+0130 becomes i plus a combining dot, so the
    // result can have more characters than the input.
    EXPECT_EQ(lowerForComparison("BITS WuAuServ"), "bits wuauserv");
    EXPECT_EQ(lowerForComparison("\xE2\x84\xAA"
                                 "B"),
              "kb"); // Kelvin sign
    EXPECT_EQ(lowerForComparison("\xC4\xB0"
                                 "STANBUL"),
              "i\xCC\x87stanbul");                                           // U+0130
    EXPECT_EQ(lowerForComparison("\xC3\x89t\xC3\xA9"), "\xC3\x89t\xC3\xA9"); // others unchanged
    EXPECT_EQ(trimmedLower("  Windows-Update \n"), "windows-update");
    EXPECT_EQ(trimmedLower("\xC2\xA0"
                           "\xE2\x84\xAA"),
              "k");
}

TEST(TextCase, LowerCasesDisplayTextsByEnglishRules) {
    EXPECT_EQ(lowerForDisplay("Mise \xC3\x80 Jour"), "mise \xC3\xA0 jour");
    EXPECT_EQ(lowerForDisplay("\xC4\xB0"), "i\xCC\x87"); // U+0130
    EXPECT_EQ(lowerForDisplay("\xE2\x84\xAA"), "k");     // U+212A
    // The same capital sigma gives CF 83 at the start and CF 82 at the end of the word, so
    // lower-casing needs the neighbours and not just a table per character.
    EXPECT_EQ(lowerForDisplay("\xCE\xA3\xCE\x91\xCE\xA3"),
              "\xCF\x83\xCE\xB1\xCF\x82");              // final sigma
    EXPECT_EQ(lowerForDisplay("\xC7\x85"), "\xC7\x86"); // U+01C5
    EXPECT_EQ(lowerForDisplay("BITS"), "bits");
}

TEST(TextCase, FoldsOnlyAsciiLettersWhenCaseIsIgnored) {
    EXPECT_TRUE(equalsIgnoringAsciiCase("Service", "sERVICE"));
    EXPECT_FALSE(equalsIgnoringAsciiCase("service", "services"));
    EXPECT_FALSE(equalsIgnoringAsciiCase("\xC5\xBF"
                                         "ervice",
                                         "service")); // long s U+017F
    EXPECT_TRUE(containsIgnoringAsciiCase("The SERVICE Foo", "service"));
    EXPECT_TRUE(containsIgnoringAsciiCase("report.HTML", ".html"));
    // lowerForComparison turns this Kelvin sign into k, so the two ways of matching can disagree
    // on the same text.
    EXPECT_FALSE(containsIgnoringAsciiCase("\xE2\x84\xAA", "k"));
    EXPECT_FALSE(containsIgnoringAsciiCase("ab", "abc"));
    EXPECT_TRUE(containsIgnoringAsciiCase("abc", ""));
    // The x of the hexadecimal prefix is raised too, so a text compared with the result needs 0X.
    EXPECT_EQ(upperAscii("0x8024a00b \xC3\xA9"), "0X8024A00B \xC3\xA9");
}

} // namespace
} // namespace telvora::text
