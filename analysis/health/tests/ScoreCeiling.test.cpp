/*
 * Tests how a finding caps the health score and how the engine API names the finding that holds
 * it. A table of cases read from a JSON fixture goes through findScoreCeiling, computeHealthScore
 * and api::scoreHeldByText, so that all three must agree on each case. Two further tests use
 * findings built in code, for scores on either side of the ceiling and for the language of the
 * answer.
 */
#include "health/ScoreCeiling.h"
#include "api/EngineApi.h"
#include "health/HealthScore.h"
#include "health/tests/HealthRecords.h"
#include "model/RecordJson.h"
#include "text/IsoDate.h"
#include "json/JsonParse.h"
#include "json/JsonWrite.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace telvora::health {
namespace {

using testing::finding;
using testing::problemOf;
using testing::testNow;

// The fixture path is relative to the TELVORA_FIXTURES_DIR macro. If the file can't be opened the
// text stays empty, and json::parse throws ParseError rather than returning an empty table.
json::Value ceilingCases() {
    std::ifstream in(std::string(TELVORA_FIXTURES_DIR) +
                     "/../health/tests/fixtures/score-ceiling-cases.json");
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

// Converts each entry of a JSON array with the given reader, keeping the order; the list must be
// an array.
template <typename Record, typename Read>
std::vector<Record> records(const json::Value& list, Read read) {
    std::vector<Record> out;
    for (const auto& entry : list.asArray())
        out.push_back(read(entry));
    return out;
}

// The table the WebAssembly suite reads too: which ceiling, held by which finding, and what the
// engine API answers for a stored score on the ceiling and below it.
TEST(ScoreCeiling, FollowsTheSharedTableOfCases) {
    const json::Value table = ceilingCases();
    const auto& cases = json::findArray(table, "cases");
    // Without this check an empty table would let the test pass with nothing tested.
    ASSERT_TRUE(cases && !cases->empty());
    for (const auto& c : *cases) {
        SCOPED_TRACE(*json::findString(c, "name"));
        const auto problems = records<model::Problem>(*c.find("problems"), model::problemFromJson);
        const auto ungrouped =
            records<model::Diagnosis>(*c.find("ungroupedDiagnoses"), model::diagnosisFromJson);
        const auto now = *text::parseIsoDateTime(*json::findString(c, "finishedAt"));
        const auto ceiling = findScoreCeiling(problems, ungrouped, now);
        // A null "ceiling" in the table means that no finding limits the score; "heldBy" is read
        // only when there is a ceiling.
        const json::Value& expected = *c.find("ceiling");
        if (expected.isNull()) {
            EXPECT_FALSE(ceiling);
        } else {
            ASSERT_TRUE(ceiling);
            EXPECT_EQ(ceiling->ceiling, expected.asNumber());
            EXPECT_EQ(ceiling->heldBy->id, c.find("heldBy")->asString());
        }
        const HealthScoreResult scored = computeHealthScore(problems, ungrouped, now);
        // The ceiling can only lower a score: the result is the smaller of the two, or the
        // arithmetic score itself where there is no ceiling.
        EXPECT_EQ(scored.score, expected.isNull()
                                    ? scored.scoreBeforeCeiling
                                    : std::min(scored.scoreBeforeCeiling, expected.asNumber()));

        // The case doubles as the stored record, since it already carries the findings and
        // finishedAt; only the score has to be added. With no ceiling even a score of 100 must be
        // answered by the text "null".
        json::Value stored = c;
        stored.set("healthScore", json::Value(expected.isNull() ? 100.0 : expected.asNumber()));
        const auto onCeiling = api::scoreHeldByText(json::write(stored), "en");
        ASSERT_TRUE(onCeiling.ok) << onCeiling.text;
        if (expected.isNull()) {
            EXPECT_EQ(onCeiling.text, "null");
        } else {
            const json::Value answer = json::parse(onCeiling.text);
            EXPECT_EQ(*json::findString(answer, "diagnosisId"), c.find("heldBy")->asString());
            // Replaces the score set above, so the same record is asked again with a score 10
            // under its ceiling.
            stored.set("healthScore", json::Value(expected.asNumber() - 10));
            EXPECT_EQ(api::scoreHeldByText(json::write(stored), "en").text, "null")
                << "a score already below the ceiling is not held by the finding";
        }
    }
}

TEST(ScoreCeiling, LeavesAScoreAlreadyBelowItAndHoldsOneAbove) {
    // A lone critical problem at confidence 95 loses 36 by the floor: 64, below 74.
    const auto critical = problemOf(finding("diagnosis.p", "problem", "critical", 95));
    EXPECT_EQ(computeHealthScore({critical}, {}, testNow()).score, 64);
    // A lone high ungrouped finding without a fix costs 2.5 x 0.98 x 0.75 x 0.65 x 0.55 = 0.66:
    // 99 by the arithmetic, held at 89.
    const auto high =
        computeHealthScore({}, {finding("diagnosis.u", "problem", "high", 95)}, testNow());
    EXPECT_EQ(high.scoreBeforeCeiling, 99);
    EXPECT_EQ(high.score, 89);
}

TEST(ScoreCeiling, NamesTheFindingInTheLanguageAsked) {
    json::Value stored(json::Object{});
    // 89 is the ceiling that the test above expects for a high ungrouped finding, so this record
    // counts as held. It has no "problems" member, and the call must still succeed.
    stored.set("healthScore", json::Value(89.0));
    stored.set("finishedAt", json::Value(std::string("2024-05-10T12:00:00Z")));
    auto defender = finding("diagnosis.security.defenderProtectionIssue", "problem", "high", 90);
    defender.title = "Microsoft Defender protection needs attention";
    stored.set("ungroupedDiagnoses", json::Value(json::Array{model::toJson(defender)}));
    const auto english = api::scoreHeldByText(json::write(stored), "en");
    const auto french = api::scoreHeldByText(json::write(stored), "fr");
    ASSERT_TRUE(english.ok && french.ok) << english.text << french.text;
    EXPECT_NE(english.text.find("Microsoft Defender protection needs attention"),
              std::string::npos);
    // Only a difference from the English answer is checked, so the French wording can change
    // without breaking this test.
    EXPECT_NE(french.text, english.text);
    // A record with a score but no finishedAt or findings must be reported as an error, not
    // answered with "null".
    EXPECT_FALSE(api::scoreHeldByText("{\"healthScore\":89}", "en").ok);
}

} // namespace
} // namespace telvora::health
