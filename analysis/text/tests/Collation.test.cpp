/*
 * Checks collated order, UTF-16 code unit order and the sorts built on each. Fixed lists pin the
 * expected order, and random printable strings compare compareCollated with the platform's
 * collator. The sort tests use texts that compare equal but differ in bytes, which makes stability
 * visible.
 */
#include "text/Collation.h"
#include "text/TextServices.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace telvora::text {
namespace {

// Each list is in strictly ascending collated order.
TEST(Collation, OrdersByRootCollation) {
    // Among the rules pinned here: "a10" precedes "a9" because digits are compared one by one,
    // lower case precedes upper, and "rule.a.b" precedes "rule.ab" because punctuation sorts
    // before letters.
    const std::vector<std::vector<std::string>> orders = {
        {"a_b", "a-b", "ab", "aB", "Ab", "AB", "ac"},
        {"diagnosis.a", "diagnosis.A", "diagnosis.b", "diagnosis.B"},
        {"a10", "a9"},
        {" ", "_", "-", ",", ";", ":", "!", "?",  ".", "'", "\"", "(", ")",
         "[", "]", "{", "}", "@", "*", "/", "\\", "&", "#", "%",  "`", "^",
         "+", "<", "=", ">", "|", "~", "$", "0",  "9", "a", "A",  "z", "Z"},
        {"\t", " ", "a"},
        {"e", "E", "\xC3\xA9", "\xC3\x89", "f"}, // accents outrank case
        {"rule.a", "rule.a.b", "rule.ab"},
        {"", "a"},
    };
    for (const auto& order : orders) {
        // Neighbours are compared in both directions, so a result that ignores argument order
        // fails too.
        for (std::size_t i = 0; i + 1 < order.size(); ++i) {
            EXPECT_LT(compareCollated(order[i], order[i + 1]), 0)
                << order[i] << " " << order[i + 1];
            EXPECT_GT(compareCollated(order[i + 1], order[i]), 0)
                << order[i + 1] << " " << order[i];
        }
    }
    // The literal is split because "\x01b" would be read as the single escape 0x1B.
    EXPECT_EQ(compareCollated("a\x01"
                              "b",
                              "ab"),
              0); // control characters are ignored
    EXPECT_EQ(compareCollated("Ab", "Ab"), 0);
}

// The printable-ASCII path must give the collator's answer.
TEST(Collation, AsciiPathAgreesWithTheCollator) {
    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937 random(7);
    const std::string narrow = "aAbB-_.09 zZ";
    std::string printable;
    // The loop ends when c reaches 0x7F, which a signed char can still hold.
    for (char c = 0x20; c <= 0x7E; ++c)
        printable.push_back(c);
    auto make = [&](const std::string& alphabet) {
        // Lengths start at 0, so empty strings are compared as well.
        std::uniform_int_distribution<std::size_t> length(0, 6);
        std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
        std::string s(length(random), ' ');
        for (char& c : s)
            c = alphabet[pick(random)];
        return s;
    };
    int mismatches = 0;
    // Stops after ten mismatches to keep a broken build's output readable.
    for (int i = 0; i < 200000 && mismatches < 10; ++i) {
        // The narrow alphabet makes shared prefixes and case-only differences frequent; the full
        // one reaches the remaining punctuation.
        const std::string& alphabet = i % 2 == 0 ? narrow : printable;
        std::string a = make(alphabet);
        std::string b = i % 3 == 0 ? a : make(alphabet);
        // Flipping bit 0x20 turns "a" into "A", but also a space into 0x00 and "_" into 0x7F,
        // which is why b is tested again below.
        if (i % 3 == 0 && !b.empty()) b[random() % b.size()] ^= 0x20; // flip a letter's case
        bool printableOnly = true;
        for (char c : b)
            printableOnly = printableOnly && c >= 0x20 && c <= 0x7E;
        if (!printableOnly) continue;
        // The values must be equal, not just their signs, so compareCollated has to return -1, 0
        // or 1 here.
        if (compareCollated(a, b) != services::collate(a, b)) {
            ++mismatches;
            ADD_FAILURE() << "[" << a << "] vs [" << b << "]";
        }
    }
}

// UTF-8 byte order would put U+10000 (F0...) after U+E000 (EE...). In UTF-16 its first unit is
// D800, so it comes before.
TEST(Collation, OrdersByUtf16CodeUnits) {
    const std::vector<std::string> order = {
        "",
        "diagnosis.B",
        "diagnosis.a",
        "diagnosis.ab",
        "\xC3\xA9",         // U+00E9
        "\xED\x9F\xBF",     // U+D7FF
        "\xF0\x90\x80\x80", // U+10000 (D800 DC00)
        "\xF0\x9F\x98\x80", // U+1F600 (D83D DE00)
        "\xF4\x8F\xBF\xBF", // U+10FFFF (DBFF DFFF)
        "\xEE\x80\x80",     // U+E000
        "\xEF\xBC\x81",     // U+FF01
    };
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        EXPECT_LT(compareCodeUnits(order[i], order[i + 1]), 0) << i;
        EXPECT_GT(compareCodeUnits(order[i + 1], order[i]), 0) << i;
    }
    EXPECT_EQ(compareCodeUnits("x\xF0\x9F\x98\x80", "x\xF0\x9F\x98\x80"), 0);
}

TEST(Collation, SortsAreStable) {
    // "ab" and "a\x01b" collate equal, so they must leave the sort in the order they came.
    std::vector<std::string> collated = {"b", "ab",
                                         "a\x01"
                                         "b",
                                         "B", "a"};
    sortCollated(collated);
    EXPECT_EQ(collated, (std::vector<std::string>{"a", "ab",
                                                  "a\x01"
                                                  "b",
                                                  "b", "B"}));
    // The same tie the other way round: a sort that broke ties by bytes would pass one of the two
    // cases, not both.
    std::vector<std::string> reversedTies = {"b",
                                             "a\x01"
                                             "b",
                                             "ab"};
    sortCollated(reversedTies);
    EXPECT_EQ(reversedTies, (std::vector<std::string>{"a\x01"
                                                      "b",
                                                      "ab", "b"}));

    // Here "B" (0x42) precedes "a" (0x61), and the emoji's first unit D83D precedes FF01.
    std::vector<std::string> units = {"diagnosis.a", "\xEF\xBC\x81", "diagnosis.B",
                                      "\xF0\x9F\x98\x80"};
    sortCodeUnits(units);
    EXPECT_EQ(units, (std::vector<std::string>{"diagnosis.B", "diagnosis.a", "\xF0\x9F\x98\x80",
                                               "\xEF\xBC\x81"}));
}

} // namespace
} // namespace telvora::text
