/*
 * Checks that isSimulatedDocument answers true only when the top-level JSON object has its own
 * "simulated" member set to the boolean true, before or after the signals. Nested marks, the
 * string "true", a top-level array, cut-off text and empty text all have to give false.
 */
#include "SimulatedDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace telvora::host {
namespace {

TEST(SimulatedDocument, OnlyATopLevelTrueMarksTheDocument) {
    const struct {
        const char* document;
        bool simulated;
    } cases[] = {
        {R"({"schemaVersion":"1.0","simulated":true,"signals":[]})", true},
        {R"({"signals":[{"rawData":{"simulated":false}}],"simulated":true})", true},
        {R"({"schemaVersion":"1.0","signals":[]})", false},
        {R"({"simulated":false,"signals":[]})", false},
        {R"({"simulated":"true"})", false},
        {R"({"simulated":{"simulated":true}})", false},
        {R"({"signals":[{"simulated":true}],"rawData":{"simulated":true}})", false},
        {R"([{"simulated":true}])", false},
        {R"({"signals":[)", false},
        {"", false},
    };
    for (const auto& one : cases)
        EXPECT_EQ(isSimulatedDocument(one.document), one.simulated) << one.document;
}

TEST(SimulatedDocument, TheMarkBeforeTheSignalsDecidesWithoutReadingThem) {
    // Whatever follows the mark is not read: damage after it does not hide it.
    std::string payload = R"({"schemaVersion":"1.0","simulated":true,"signals":[)";
    // 1 << 20 adds 1,048,576 unclosed brackets, so a parser that read on past the mark would meet
    // very deep, invalid nesting.
    payload += std::string(1 << 20, '[');
    EXPECT_TRUE(isSimulatedDocument(payload));
}

} // namespace
} // namespace telvora::host
