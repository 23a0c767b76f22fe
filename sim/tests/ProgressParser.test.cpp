/*
 * Runs a scan of localhost, splits its standard error into lines and gives each one to the host's
 * parseProgressLine, which checks the simulator's output and the host's parser against each other.
 * The scan runs once without a fault and once with odd-progress, and both times the collector
 * names must follow the contract's order.
 */
#include "SimProcess.h"

#include "ProgressLine.h"

#include <gtest/gtest.h>

using namespace telvora::sim::testing;

TEST(ProgressParser, TheHostReadsEveryProgressLineAndOnlyThose) {
    SimWorld world;
    const Json collectors = contractFile("scan-collectors.json")["collectors"];
    for (const std::string fault : {"", "odd-progress"}) {
        SCOPED_TRACE(fault);
        world.environment()["TELVORA_SIM_FAULT"] = fault;
        const ProcessResult result =
            world.run("runners/run-scan.ps1", {"-TargetComputerName", "localhost"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        std::vector<telvora::host::ProgressLine> progress;
        std::vector<std::string> ordinary;
        std::size_t start = 0;
        while (start < result.err.size()) {
            auto end = result.err.find('\n', start);
            // A last line without a newline is kept by ending it at the end of the text.
            if (end == std::string::npos) end = result.err.size();
            const std::string line = result.err.substr(start, end - start);
            if (auto parsed = telvora::host::parseProgressLine(line)) {
                progress.push_back(*parsed);
            } else {
                ordinary.push_back(line);
            }
            start = end + 1;
        }
        std::vector<std::string> names;
        for (const auto& line : progress)
            if (line.collector != "Windows|Update") names.push_back(line.collector);
        // Equal sizes are required before the loop below indexes both lists.
        ASSERT_EQ(names.size(), collectors.size());
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(names[i], collectors[i]["name"].get<std::string>());
        if (fault.empty()) {
            EXPECT_TRUE(ordinary.empty());
            EXPECT_EQ(progress.size(), collectors.size());
        } else {
            // The odd lines: one valid with a "+" index and a bar in its name, five ordinary.
            EXPECT_EQ(progress.size(), collectors.size() + 1);
            EXPECT_EQ(ordinary.size(), 5u);
        }
    }
}
