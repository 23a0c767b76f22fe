/*
 * Pins the date parser and formatters to exact instants in milliseconds since the epoch. The
 * parser is checked with accepted texts, rejected texts and texts that carry no offset. The UTC
 * formatter is checked with fixed values and then through the parser with seeded random instants,
 * so each confirms the other. Local and display cases depend on the time zone of the process.
 */
#include "text/IsoDate.h"
#include "text/TextServices.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

// These cases assume TZ=Europe/Paris, as the test runner sets it; instants are what Node 20
// gives for the same texts in that zone.
namespace telvora::text {
namespace {

struct DateCase {
    const char* text;
    std::int64_t expected;
};

TEST(IsoDate, ParsesTheStrictGrammar) {
    // An offset is subtracted from the written time: 10:20:30+02:00 is 08:20:30Z, 7200000 ms below
    // the Z case, and -05:30 gives 15:50:30Z. The last two entries are the two ends of the
    // accepted range.
    const DateCase cases[] = {
        {"2024-05-01T10:20:30Z", 1714558830000},
        {"2024-05-01T10:20:30.123Z", 1714558830123},
        {"2024-05-01", 1714521600000}, // a date alone is midnight UTC
        {"2024-05", 1714521600000},
        {"2024", 1704067200000},
        {"2024-05-01T10:20:30+02:00", 1714551630000},
        {"2024-05-01T10:20:30-05:30", 1714578630000},
        {"2024-05-01T10:20Z", 1714558800000},
        {"2024T10:20Z", 1704104400000},
        {"2024-05-01T10:20:30.1234567+02:00", 1714551630123}, // cut, not rounded
        {"2024-05-01T10:20:30.999999Z", 1714558830999},
        {"2024-05-01T10:20:30.1Z", 1714558830100},
        {"2024-05-01T10:20:30.12Z", 1714558830120},
        {"2024-05-01T24:00:00Z", 1714608000000}, // the next day
        {"2024-05-01T24:00Z", 1714608000000},
        {"2024-05-01T24:00:00.000Z", 1714608000000},
        {"2024-02-29T00:00Z", 1709164800000},
        {"2000-02-29", 951782400000},
        {"+002024-05-01T00:00:00Z", 1714521600000},
        {"-000001-01-01T00:00:00Z", -62198755200000},
        {"0000-01-01", -62167219200000},
        {"+275760-09-13T00:00:00Z", 8640000000000000},
        {"-271821-04-20T00:00:00Z", -8640000000000000},
    };
    // An empty result also compares unequal to the number, so a text that fails to parse is
    // reported here too.
    for (const auto& c : cases)
        EXPECT_EQ(parseIsoDateTime(c.text), c.expected) << c.text;
}

TEST(IsoDate, ReadsTimesWithoutOffsetAsLocalTime) {
    // Both in the gap and in the overlap, the offset before the change is the one applied: 02:30
    // less 1 h in spring, 02:30 less 2 h in autumn. The two 1911 texts are one minute apart but
    // their instants differ by 621 s, because the zone drops its 00:09:21 offset between them.
    const DateCase cases[] = {
        {"2024-05-01T10:20:30", 1714551630000}, // summer time, +02:00
        {"2024-01-15T12:00", 1705316400000},    // winter time, +01:00
        {"2024-03-31T02:30", 1711848600000},    // in the spring gap: 01:30Z, moved forward
        {"2024-10-27T02:30", 1729989000000},    // in the autumn overlap: the earlier, 00:30Z
        {"2024-10-27T03:30", 1729996200000},          {"2024-05-01T24:00", 1714600800000},
        {"0050-01-01T00:00", -60589296561000}, // year 50, not 1950; local mean time +00:09:21
        {"1911-03-10T23:59", -1855959021000},         {"1911-03-11T00:00", -1855958400000},
        {"+275760-09-13T01:00:00", 8639999996400000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseIsoDateTime(c.text), c.expected) << c.text;
    // With a Z this text is the lowest accepted instant, so the limit applies to the converted
    // instant and not to the written fields.
    EXPECT_EQ(parseIsoDateTime("-271821-04-20T00:00"), std::nullopt); // before the range in UTC
}

TEST(IsoDate, RejectsEverythingElse) {
    // Near misses that a looser reader would take. Nothing is trimmed, letters must be upper case,
    // an offset needs its colon, hour 24 is valid only with zero minutes, seconds and fraction,
    // and a signed year needs six digits. Year zero is accepted as 0000 but not as -000000.
    const char* rejected[] = {
        "",
        " 2024-05-01",
        "2024-05-01 ",
        "2024-05-01 10:20:30",
        "May 1, 2024",
        "2024/05/01",
        "2024-5-1",
        "0",
        "20240501",
        "2024-02-30",
        "2023-02-29",
        "1900-02-29",
        "2024-13-01",
        "2024-00-10",
        "2024-05-00",
        "2024-05-01T10:20:30+02",
        "2024-05-01T10:20:30+0200",
        "2024-05-01t10:20:30z",
        "2024-05-01T10:20:30,5Z",
        "2024-05-01T25:00Z",
        "2024-05-01T10:60Z",
        "2024-05-01T10:20:60Z",
        "2024-05-01T10Z",
        "2024-05-01Z",
        "2024-05-01T10:20:30.Z",
        "2024-05-01T10:20.5Z",
        "+02024-05-01",
        "-000000-01-01",
        "2024-05-01T10:20:30+24:00",
        "2024-05-01T10:20:30Zx",
        "2024-05-01T24:00:01Z",
        "2024-05-01T24:00:00.001Z",
        "2024-05-01T24:01Z",
        "2024-05-01T",
        "+275760-09-13T00:00:00.001Z",
        "-271821-04-19T23:59:59.999Z",
        "+999999-01-01",
        "\xEF\xBC\x92\xEF\xBC\x90\xEF\xBC\x92\xEF\xBC\x94",
    };
    for (const char* text : rejected)
        EXPECT_EQ(parseIsoDateTime(text), std::nullopt) << text;
}

TEST(IsoDate, EvidenceDatesAreNonBlankTextsThatParse) {
    EXPECT_EQ(evidenceDate(""), std::nullopt);
    EXPECT_EQ(evidenceDate("   "), std::nullopt);
    EXPECT_EQ(evidenceDate("not a date"), std::nullopt);
    EXPECT_EQ(evidenceDate("2024-05-01T10:20:30Z"), 1714558830000);
    // Same instant, different offsets: equal.
    EXPECT_EQ(evidenceDate("2024-05-01T12:20:30+02:00"), evidenceDate("2024-05-01T10:20:30Z"));
}

TEST(IsoDate, FormatsAsTheScriptsIsoString) {
    // Years outside 0000 to 9999 take a sign and six digits; 253402300799999 and 253402300800000
    // lie on either side of that switch. The value -1 shows that instants before the epoch round
    // down to the earlier second, leaving 999 ms and not a negative remainder.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "1970-01-01T00:00:00.000Z"},
        {-1, "1969-12-31T23:59:59.999Z"},
        {1714558830123, "2024-05-01T10:20:30.123Z"},
        {253402300800000, "+010000-01-01T00:00:00.000Z"},
        {253402300799999, "9999-12-31T23:59:59.999Z"},
        {-62198755200000, "-000001-01-01T00:00:00.000Z"},
        {-62167219200000, "0000-01-01T00:00:00.000Z"},
        {8640000000000000, "+275760-09-13T00:00:00.000Z"},
        {-8640000000000000, "-271821-04-20T00:00:00.000Z"},
    };
    for (const auto& [ms, expected] : cases)
        EXPECT_EQ(formatIsoUtc(ms), expected) << ms;

    // The fixed seed makes a failure repeatable. The range covers every instant the parser
    // accepts, and ASSERT_EQ stops at the first mismatch.
    std::mt19937_64 random(11);
    std::uniform_int_distribution<std::int64_t> instant(-8640000000000000, 8640000000000000);
    for (int i = 0; i < 20000; ++i) {
        const std::int64_t ms = instant(random);
        ASSERT_EQ(parseIsoDateTime(formatIsoUtc(ms)), ms) << formatIsoUtc(ms);
    }
}

TEST(IsoDate, FormatsMediumDateAndShortTimeByLanguage) {
    // Display texts use local time and drop the seconds: 10:20Z shows as 12:20 in summer, and
    // 23:05Z on 9 December becomes 00:05 on the 10th.
    const std::int64_t instant = *parseIsoDateTime("2024-05-01T10:20:30.123Z");
    EXPECT_EQ(services::formatMediumDateTime(instant, "en-US"), "May 1, 2024, 12:20 PM");
    EXPECT_EQ(services::formatMediumDateTime(instant, "fr-FR"), "1 mai 2024, 12:20");
    // The literal is split because the c after \xA9 would otherwise be read as another hex digit.
    EXPECT_EQ(services::formatMediumDateTime(*parseIsoDateTime("2024-12-09T23:05Z"), "fr-FR"),
              "10 d\xC3\xA9"
              "c. 2024, 00:05");
    EXPECT_EQ(services::formatMediumDateTime(*parseIsoDateTime("2024-02-01T00:00Z"), "fr-FR"),
              "1 f\xC3\xA9vr. 2024, 01:00");
    EXPECT_EQ(services::formatMediumDateTime(*parseIsoDateTime("2024-07-14T12:00Z"), "fr-FR"),
              "14 juil. 2024, 14:00");
}

} // namespace
} // namespace telvora::text
