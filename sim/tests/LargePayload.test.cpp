/*
 * Scans the large-enterprise machine and hands the raw output to the engine's analyzePayloadText,
 * so that simulator and engine are exercised together on a big payload.
 */
#include "SimProcess.h"

#include "api/EngineApi.h"

#include <gtest/gtest.h>

using namespace telvora::sim::testing;

// The page benchmark and the end-to-end test rely on this machine's payload being large.
TEST(LargePayload, TheLargeEnterpriseScanIsSeveralMegabytesAndAnalyses) {
    SimWorld world;
    const ProcessResult scan =
        world.run("runners/run-scan.ps1", {"-TargetComputerName", "large-enterprise"});
    ASSERT_EQ(scan.exitCode, 0) << scan.err;
    // The size is counted in bytes of raw text and must lie between 4,000,000 and 7,000,000, both
    // excluded.
    EXPECT_GT(scan.out.size(), 4u * 1000 * 1000);
    EXPECT_LT(scan.out.size(), 7u * 1000 * 1000);

    const Json payload = Json::parse(scan.out);
    const Json events = signalById(payload, "eventLog.system.recentCriticalErrors")["rawData"];
    EXPECT_GE(events["errorEvents"].size(), 5000u);
    EXPECT_GE(signalById(payload, "system.recentChanges")["rawData"]["changes"].size(), 1000u);

    const auto response = telvora::api::analyzePayloadText(scan.out, "large-enterprise");
    // The text is cut to 2000 characters to keep a failure message readable.
    ASSERT_TRUE(response.ok) << response.text.substr(0, 2000);
    const Json result = Json::parse(response.text);
    EXPECT_FALSE(result["diagnoses"].empty());
    EXPECT_NE(result["runtime"]["confidence"], "insufficient") << result["runtime"];
}
