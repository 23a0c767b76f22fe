/*
 * Runs whole fleet scans through the real job registry and store, with a shell script in place of
 * the scan runner. One test lets a run finish while other threads read its status; the other holds
 * the scans at a gate and stops them. Both then check the status rows and what reached the store.
 */
#include "FleetScanRun.h"
#include "JobHarness.h"
#include "ScanRun.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace telvora::host {
namespace {

using Json = nlohmann::ordered_json;
using testing::JobHarness;

// The realistic payload as the computer named by the target would report it; "broken-*" fails.
std::string scanScript(const std::string& gate) {
    // The script takes the computer name as its second argument. It reports collector 1 of 23
    // before the gate, so a held scan already shows progress, and then sed puts the name into the
    // payload so that each target is stored as a computer of its own.
    return R"(
P=__TELVORA_PROGRESS__
case "$2" in broken-*) printf 'remoting refused\n' >&2; exit 1;; esac
printf '%s|1|23|system\n' $P >&2
)" + gate + R"(sed -e "s/PC-01/$2/g" -e "s/\"localhost\"/\"$2\"/g" ')" +
           std::string(TELVORA_FIXTURES) + R"(/realistic-workstation.payload.json'
)";
}

// A run borrows the registry and the store, so it must be declared after its world and thus be
// destroyed first.
struct FleetWorld {
    explicit FleetWorld(const std::string& gate = "")
        : harness({{"runners/run-scan.ps1", scanScript(gate)}}),
          scans(harness.runtime, harness.events) {
        // Throws because the fatal gtest assertions cannot be used in a constructor.
        auto opened = Store::open(harness.folder.path() / "telvora.db");
        if (!opened) throw std::runtime_error(opened.error());
        store = std::move(*opened);
    }
    StoreAccess storeAccess() {
        return [this]() -> Result<Store*> { return store.get(); };
    }
    JobHarness harness;
    ScanJobRegistry scans;
    std::unique_ptr<Store> store;
};

std::size_t countIn(const Json& status, const std::string& state) {
    std::size_t count = 0;
    for (const auto& target : status["targets"])
        if (target["state"] == state) ++count;
    return count;
}

TEST(FleetScanRun, ScansEveryTargetAtMostNAtOnceWhileOthersReadItsStatus) {
    FleetWorld world;
    std::vector<std::string> names;
    for (int i = 1; i <= 9; ++i)
        names.push_back("pc-" + std::to_string(i));
    // The failing name goes to index 4, between pc-4 and pc-5, which makes ten targets and shows
    // that later ones still run after a failure.
    names.insert(names.begin() + 4, "broken-1");
    FleetScanRun run(world.scans, world.storeAccess(), names, 3);

    std::atomic<std::size_t> mostRunning{0};
    std::vector<std::thread> readers;
    for (int reader = 0; reader < 3; ++reader)
        readers.emplace_back([&] {
            while (!run.ended()) {
                const std::size_t running = countIn(run.status(), "running");
                // Raises the shared maximum without a lock. A failed exchange reloads `seen`, so
                // with 3 running and another reader having just stored 3, the test 3 > 3 ends the
                // loop.
                for (auto seen = mostRunning.load();
                     running > seen && !mostRunning.compare_exchange_weak(seen, running);)
                    ;
            }
        });
    run.waitUntilEnded();
    for (auto& reader : readers)
        reader.join();

    const Json status = run.status();
    EXPECT_EQ(status["state"], "completed");
    // The failed target counts as done too, hence 10 here but 9 completed.
    EXPECT_EQ(status["done"], 10);
    // Only an upper bound can be asserted, since the readers sample the status and may miss the
    // peak.
    EXPECT_LE(mostRunning.load(), 3u);
    EXPECT_EQ(countIn(status, "completed"), 9u);
    const Json& broken = status["targets"][4];
    EXPECT_EQ(broken["state"], "failed");
    EXPECT_NE(broken["error"].get<std::string>().find("remoting refused"), std::string::npos);
    const Json& first = status["targets"][0];
    EXPECT_EQ(first["computerName"], "pc-1");
    EXPECT_TRUE(first["healthScore"].is_number());
    EXPECT_TRUE(first.contains("band"));

    auto fleet = world.store->listFleet();
    ASSERT_TRUE(fleet) << fleet.error();
    EXPECT_EQ((*fleet)["computers"].size(), 9u);
}

// The gate file is never made, so no scan can complete by itself and only the stop can end the
// run.
TEST(FleetScanRun, AStopEndsTheRunningScansAndStartsNoOtherStoringNothing) {
    testing::TemporaryFolder gates;
    const std::string gate = (gates.path() / "never-opened").string();
    FleetWorld world(testing::waitFor(gate));
    FleetScanRun run(world.scans, world.storeAccess(),
                     {"pc-1", "pc-2", "pc-3", "pc-4", "pc-5", "pc-6"}, 2);
    // Waits until both running scans have reported their first collector, so that the stop meets
    // scans truly under way.
    ASSERT_TRUE(testing::eventually([&] {
        const Json status = run.status();
        std::size_t collecting = 0;
        for (const auto& target : status["targets"])
            if (target["state"] == "running" && target["collectorIndex"] == 1) ++collecting;
        return collecting == 2;
    }));
    run.requestStop();
    EXPECT_EQ(run.status()["state"], "stopping");
    run.waitUntilEnded();

    const Json status = run.status();
    EXPECT_EQ(status["state"], "stopped");
    // Two scans that were running and four that never started all end "stopped".
    EXPECT_EQ(countIn(status, "stopped"), 6u);
    // The error tells them apart: the first target carries the registry's stop message, the last
    // the coordinator's own.
    EXPECT_EQ(status["targets"][0]["error"], std::string(scanStoppedMessage));
    EXPECT_EQ(status["targets"][5]["error"], "Not scanned: the fleet scan was stopped.");
    auto fleet = world.store->listFleet();
    ASSERT_TRUE(fleet) << fleet.error();
    EXPECT_TRUE((*fleet)["computers"].empty());
}

} // namespace
} // namespace telvora::host
