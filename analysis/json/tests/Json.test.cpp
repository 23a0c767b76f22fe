/*
 * Tests parse and write, often as a pair: a text is parsed, written again and compared, so a fault
 * in either half shows. Where the written text would hide a difference, such as the sign of zero,
 * the test looks at the parsed Value itself.
 */
#include "json/JsonParse.h"
#include "json/JsonWrite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using telvora::json::parse;
using telvora::json::ParseError;
using telvora::json::Value;
using telvora::json::write;

TEST(JsonParse, ReadsNumbersAsAScriptRuntimeDoes) {
    struct Case {
        const char* input;
        const char* written;
    };
    const Case cases[] = {
        {"90.0", "90"},
        {"-0", "0"},
        {"12345678901234567890", "12345678901234567000"},
        {"1e400", "null"}, // overflows to Infinity, written as null
        {"0.1", "0.1"},
        {"1E2", "100"},
        {"123456789012345", "123456789012345"},
        {"-123456789012345678", "-123456789012345680"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(write(parse(c.input)), c.written) << c.input;
    EXPECT_TRUE(std::isinf(parse("1e400").asNumber()));
    // The written text is 0 for negative zero too, so the double has to show that the sign was
    // kept.
    EXPECT_TRUE(std::signbit(parse("-0").asNumber()));
}

TEST(JsonParse, KeepsMemberOrderAndTheLastOfARepeatedKey) {
    EXPECT_EQ(write(parse(R"({"b":1,"a":2,"b":3})")), R"({"b":3,"a":2})");
    // Forty keys, k0 to k39, then k3 once more: the size must stay 40, and k3 must stay at index 3
    // with its new value.
    std::string big = "{";
    for (int i = 0; i < 40; ++i)
        big += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    big += "\"k3\":\"again\"}";
    Value v = parse(big);
    EXPECT_EQ(v.asObject().size(), 40u);
    EXPECT_EQ(v.find("k3")->asString(), "again");
    EXPECT_EQ(v.asObject()[3].first, "k3");
}

TEST(JsonParse, ReplacesLoneSurrogatesAndInvalidUtf8) {
    EXPECT_EQ(parse(R"("\ud800")").asString(), "\xEF\xBF\xBD");
    EXPECT_EQ(parse(R"("\udc00x")").asString(), "\xEF\xBF\xBDx");
    EXPECT_EQ(parse(R"("\ud83d\ude00")").asString(), "\xF0\x9F\x98\x80");
    // The expected literal is split before A because a hex escape would take A as a further digit.
    EXPECT_EQ(parse(R"("\ud83dA")").asString(), "\xEF\xBF\xBD"
                                                "A");
    EXPECT_EQ(parse(R"("\ud83d\u0041")").asString(), "\xEF\xBF\xBD"
                                                     "A");
    EXPECT_EQ(parse("\"a\xFF"
                    "b\"")
                  .asString(),
              "a\xEF\xBF\xBD"
              "b");
    // ED A0 80 is a surrogate put into UTF-8, which is invalid; each of the three bytes gives its
    // own U+FFFD.
    EXPECT_EQ(parse("\"\xED\xA0\x80\"").asString(), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(parse("\"caf\xC3\xA9\"").asString(), "caf\xC3\xA9");
}

TEST(JsonParse, RejectsWhatJsonParseRejects) {
    // Includes forms that looser parsers accept, such as leading zeros, trailing commas, bare keys
    // and a raw tab in a string.
    const char* bad[] = {"",    "{",      "[1,]",     "{\"a\":1,}", "01",      "1.",
                         ".5",  "+1",     "-",        "1e",         "tru",     "nul",
                         "'a'", "\"\t\"", "[1 2]",    "{\"a\" 1}",  "\"\\x\"", "\"\\u12\"",
                         "1 2", "NaN",    "Infinity", "{a:1}",      "[",       "\"abc"};
    for (const char* text : bad)
        EXPECT_THROW(parse(text), ParseError) << text;
    EXPECT_NO_THROW(parse(" \t\r\n[1] \n"));
}

TEST(JsonParse, RefusesNestingBeyondTheLimitWithoutExhaustingTheStack) {
    std::string deep(100000, '[');
    EXPECT_THROW(parse(deep), ParseError);
    std::string ok = std::string(512, '[') + std::string(512, ']');
    EXPECT_NO_THROW(parse(ok));
    // The brackets balance, so depth is the one reason to refuse this text; 512 levels must still
    // parse.
    std::string tooDeep = std::string(513, '[') + std::string(513, ']');
    EXPECT_THROW(parse(tooDeep), ParseError);
}

TEST(JsonWrite, EscapesAsJsonStringifyDoes) {
    // The slash, U+2028 and the accented letter must come through as they are.
    Value v(std::string("q\" b\\ \b\f\n\r\t \x01 \x1f / \xE2\x80\xA8 \xC3\xA9"));
    EXPECT_EQ(write(v), "\"q\\\" b\\\\ \\b\\f\\n\\r\\t \\u0001 \\u001f / \xE2\x80\xA8 \xC3\xA9\"");
}

TEST(JsonWrite, RoundTripsADocumentByteForByte) {
    const std::string text =
        R"({"a":[1,2.5,-3,true,false,null,"x"],"b":{"c":{},"d":[]},"e":1e+21,"f":1e-7,"g":0.0001})";
    EXPECT_EQ(write(parse(text)), text);
}
