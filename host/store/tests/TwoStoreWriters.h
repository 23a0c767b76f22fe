#pragma once

// Shared by the Linux store suite and the Windows suites run under Wine: both compile it.
#include "ChildProcess.h"
#include "Store.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace telvora::host::testing {

// Two telvora-store-writer processes save EACH scans of one computer into a new store in
// FOLDER (or the team store at TEAM), released together once both are up. Their scans alternate
// in time, so an update lost late would show among the 30 newest the history keeps.
inline void expectTwoWritersLoseNoScan(const std::filesystem::path& writer,
                                       const std::filesystem::path& folder, int each = 20,
                                       const std::string& team = {}) {
    const auto file = folder / "telvora.db";
    const auto go = folder / "go";
    std::vector<ChildProcess> writers;
    for (const char* first : {"0", "1"}) {
        ChildSpec spec;
        spec.executable = writer;
        spec.arguments = {file.string(), "pc-1", first, "2", std::to_string(each), go.string()};
        if (!team.empty()) spec.environmentAdditions.emplace_back("TELVORA_STORE_URL", team);
        spec.captureOutput = false;
        auto started = ChildProcess::start(spec);
        ASSERT_TRUE(started) << started.error();
        writers.push_back(std::move(*started));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::ofstream(go) << "go";
    for (auto& running : writers) {
        auto code = running.wait();
        ASSERT_TRUE(code) << code.error();
        EXPECT_EQ(*code, 0);
    }

    auto store = Store::open(file, team);
    ASSERT_TRUE(store) << store.error();
    auto history = (*store)->listScanHistory("pc-1");
    ASSERT_TRUE(history) << history.error();
    std::vector<std::string> ids, expected;
    for (const auto& entry : *history)
        ids.push_back(entry["scanId"].get<std::string>());
    for (int second = 2 * each - 1; second >= 2 * each - 30; --second)
        expected.push_back("scan-" + std::to_string(second));
    EXPECT_EQ(ids, expected);
}

} // namespace telvora::host::testing
