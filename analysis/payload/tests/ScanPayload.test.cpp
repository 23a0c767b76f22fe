/*
 * Exercises the payload functions that turn raw input into usable scan data: resolving a typed
 * computer name, parsing the JSON text, summarising the runtime block and projecting the signals.
 * The parsing tests vary one valid payload by appending members to it, and compare failures by
 * message, where an empty string means that nothing was thrown. The target and runtime tests are
 * tables whose rows pair an input with its expected result.
 */
#include "payload/ScanPayload.h"
#include "json/JsonParse.h"

#include <gtest/gtest.h>

#include <string>

using namespace telvora;
using payload::parseScanPayload;
using payload::ScanPayloadError;

namespace {

// Appended members follow the valid ones, so a repeated key has to replace the base value:
// "durationMs":0 turns 60000 into 0. The tests therefore rely on the JSON parser letting the last
// duplicate win. An empty argument adds no comma, which keeps the base payload valid.
std::string payloadWith(const std::string& members) {
    return R"({"scanId":"s-1","computerName":"PC-01","startedAt":"2024-05-01T10:00:00Z",)"
           R"("finishedAt":"2024-05-01T10:01:00Z","durationMs":60000,"signals":[])" +
           (members.empty() ? "" : "," + members) + "}";
}

// Only ScanPayloadError is caught; another exception type escapes and fails the test instead of
// passing for a parse message.
std::string parseError(const std::string& text) {
    try {
        parseScanPayload(text);
    } catch (const ScanPayloadError& error) {
        return error.what();
    }
    return "";
}

// The full text includes the prefix that syntax errors also carry, so matching the prefix alone
// cannot tell the two kinds of failure apart.
const std::string metadataMessage = "Unable to parse PowerShell scan result: Invalid PowerShell "
                                    "scan payload. Required scan metadata or signals are missing.";

} // namespace

TEST(ResolveScanTarget, TrimsAndRecognisesOnlyTheLocalNames) {
    struct Case {
        const char* typed;
        const char* type;
        const char* name;
    };
    const Case cases[] = {
        {"", "local", "localhost"},
        {"   ", "local", "localhost"},
        {".", "local", "localhost"},
        {"LocalHost", "local", "localhost"},
        {"  localhost ", "local", "localhost"},
        {"  pc-01 ", "remote", "pc-01"},
        {"127.0.0.1", "remote", "127.0.0.1"},
        {"\xC2\xA0pc\xE3\x80\x80", "remote", "pc"},
    };
    for (const auto& c : cases) {
        auto target = payload::resolveScanTarget(c.typed);
        EXPECT_EQ(target.type, c.type) << c.typed;
        EXPECT_EQ(target.computerName, c.name) << c.typed;
    }
}

TEST(ParseScanPayload, AcceptsAValidPayloadAndKeepsItsTarget) {
    auto scan =
        parseScanPayload(payloadWith(R"("target":{"type":"remote","computerName":"pc-01"})"));
    EXPECT_EQ(scan.scanId, "s-1");
    EXPECT_EQ(scan.durationMs, 60000);
    // Ends the test when the target is absent, because the next line dereferences it.
    ASSERT_TRUE(scan.target);
    EXPECT_EQ(scan.target->computerName, "pc-01");
    EXPECT_FALSE(parseScanPayload(payloadWith("")).target);
    // Zero is still a number and a single space is still a non-empty string, so neither counts as
    // missing metadata.
    EXPECT_NO_THROW(parseScanPayload(payloadWith(R"("durationMs":0)")));
    EXPECT_NO_THROW(parseScanPayload(payloadWith(R"("scanId":" ")")));
}

TEST(ParseScanPayload, RejectsMissingEmptyOrMistypedMetadataWithTheMetadataMessage) {
    // Each entry overrides one good member of the base payload. 1e400 is valid JSON syntax but
    // exceeds the range of a double, so it has to fail as bad metadata and not as a syntax error.
    const char* faults[] = {
        R"("scanId":"")",        R"("scanId":null)",     R"("scanId":0)",
        R"("scanId":false)",     R"("scanId":5)",        R"("computerName":"")",
        R"("startedAt":{})",     R"("finishedAt":[])",   R"("durationMs":"1200")",
        R"("durationMs":1e400)", R"("durationMs":null)", R"("durationMs":true)",
        R"("signals":{})",       R"("signals":null)",
    };
    for (const char* fault : faults)
        EXPECT_EQ(parseError(payloadWith(fault)), metadataMessage) << fault;
    // Well-formed JSON whose top level is not an object.
    EXPECT_EQ(parseError("[]"), metadataMessage);
    // Leaves scanId out altogether, which appending to the base payload cannot express.
    EXPECT_EQ(
        parseError(
            R"({"computerName":"a","startedAt":"a","finishedAt":"a","durationMs":1,"signals":[]})"),
        metadataMessage);
}

TEST(ParseScanPayload, WrapsTheParserMessageForTextThatIsNotJson) {
    const std::string prefix = "Unable to parse PowerShell scan result: ";
    for (const char* text : {"", "{", "not json", "{\"a\":1,}"}) {
        std::string message = parseError(text);
        // With position 0, rfind can match only at the start, which makes this a starts-with
        // check.
        EXPECT_EQ(message.rfind(prefix, 0), 0u) << text;
        EXPECT_GT(message.size(), prefix.size()) << text;
        EXPECT_NE(message, metadataMessage);
    }
    // Thousands of unclosed brackets must end in the ordinary wrapped error, not in exhausted
    // recursion.
    std::string deep(5000, '[');
    EXPECT_EQ(parseError(deep).rfind(prefix, 0), 0u);
}

TEST(SummarizeScanRuntime, DerivesCountsStatusAndConfidence) {
    struct Case {
        const char* raw;
        double expected, completed, limited, limitations, timeout;
        const char* status;
        const char* confidence;
        bool usable;
    };
    // The numbers are expected, completed, limited, limitations and timeout. Completed is held
    // between 0 and expected, so 25 of 20 gives 20 and -3 gives 0, and fractions are cut: 19.7
    // becomes 19. Without an expected count, completed 3 becomes 0, yet two valid limitations keep
    // that scan usable. In the fifth row all five limitations are malformed and dropped, so the
    // status stays completed. In the last row "a" and "a " are one limited collector but two
    // limitations.
    const Case cases[] = {
        {R"({"expectedCollectorCount":20,"completedCollectorCount":0,"limitations":[]})", 20, 0, 0,
         0, 0, "completedWithLimitations", "insufficient", false},
        {R"({"expectedCollectorCount":20,"completedCollectorCount":25})", 20, 20, 0, 0, 0,
         "completed", "full", true},
        {R"({"expectedCollectorCount":19.7,"completedCollectorCount":-3})", 19, 0, 0, 0, 0,
         "completedWithLimitations", "insufficient", false},
        {R"({"completedCollectorCount":3,"collectorTimeoutSeconds":"60","limitations":[
            {"collector":"wmi","category":"timeout","message":"m","observedAt":"t"},
            {"collector":"wmi","category":"accessDenied","message":"m","observedAt":"t"}]})",
         0, 0, 0, 2, 0, "completedWithLimitations", "reduced", true},
        {R"({"expectedCollectorCount":5,"completedCollectorCount":5,"collectorTimeoutSeconds":90.9,
            "limitations":[
            {"collector":"a","category":"Timeout","message":"m","observedAt":"t"},
            {"collector":"  ","category":"timeout","message":"m","observedAt":"t"},
            {"collector":"b","category":"timeout","message":"m","observedAt":5},
            {"collector":"c","category":"missing","message":1,"observedAt":"t"},
            "not an object"]})",
         5, 5, 0, 0, 90, "completed", "full", true},
        {R"({"expectedCollectorCount":1,"completedCollectorCount":1,"limitations":[
            {"collector":"a","category":"missing","message":"m","observedAt":"t"},
            {"collector":"a ","category":"missing","message":"m","observedAt":"t"}]})",
         1, 1, 1, 2, 0, "completedWithLimitations", "reduced", true},
    };
    for (const auto& c : cases) {
        json::Value raw = json::parse(c.raw);
        auto summary = payload::summarizeScanRuntime(&raw);
        ASSERT_TRUE(summary) << c.raw;
        EXPECT_EQ(summary->expectedCollectorCount, c.expected) << c.raw;
        EXPECT_EQ(summary->completedCollectorCount, c.completed) << c.raw;
        EXPECT_EQ(summary->limitedCollectorCount, c.limited) << c.raw;
        EXPECT_EQ(summary->limitationCount, c.limitations) << c.raw;
        EXPECT_EQ(summary->collectorTimeoutSeconds, c.timeout) << c.raw;
        EXPECT_EQ(summary->status, c.status) << c.raw;
        EXPECT_EQ(summary->confidence, c.confidence) << c.raw;
        EXPECT_EQ(payload::isScanUsable(summary), c.usable) << c.raw;
    }
    // Without runtime data there is no summary, and a scan without a summary still counts as
    // usable.
    EXPECT_FALSE(payload::summarizeScanRuntime(nullptr));
    EXPECT_TRUE(payload::isScanUsable(std::nullopt));
}

TEST(ProjectSignals, CopiesTheSevenMembersAsTheyAreAndDropsNonObjects) {
    // Of the five elements 42 and null are dropped, leaving three. A missing id or a repeated one
    // does not remove a signal.
    auto scan = parseScanPayload(payloadWith(
        R"("signals":[{"id":"a","source":"system","extra":1,"rawData":{"x":[1]},"status":7},)"
        R"(42,null,{"name":"no id"},{"id":"a","description":"second"}])"));
    auto signals = payload::projectSignals(scan);
    ASSERT_EQ(signals.size(), 3u);
    EXPECT_EQ(signals[0].idText(), "a");
    // The number 7 must survive as a number; projection does not convert a member to the type it
    // usually has.
    EXPECT_TRUE(signals[0].status->isNumber());
    EXPECT_FALSE(signals[0].name);
    ASSERT_TRUE(signals[0].rawObject());
    EXPECT_FALSE(signals[1].id);
    // Passing the scan as an rvalue must give the same signals. This call comes last because scan
    // may be emptied by it.
    auto moved = payload::projectSignals(std::move(scan));
    EXPECT_EQ(moved, signals);
}
