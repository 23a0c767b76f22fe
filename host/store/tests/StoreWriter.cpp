// Saves COUNT scans of one computer into a store file, the way a second telvora process
// would; exits non-zero on the first failure. Scan i finishes at second FIRST + i * STEP.
// It starts saving once the file GO exists, so that several writers start together. With
// TELVORA_STORE_URL set, the scans go to that team store.
// Usage: telvora-store-writer STORE-FILE COMPUTER FIRST STEP COUNT GO
#include "Store.h"
#include "team/TeamStoreLocation.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 7) return 2;
    const std::string computer = argv[2];
    const int first = std::atoi(argv[3]), step = std::atoi(argv[4]), count = std::atoi(argv[5]);
    auto store = telvora::host::Store::open(argv[1], telvora::host::configuredTeamStoreAddress());
    if (!store) {
        std::fprintf(stderr, "%s\n", store.error().c_str());
        return 1;
    }
    for (int waited = 0; !std::filesystem::exists(argv[6]); ++waited) {
        if (waited > 10000) return 3;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int i = 0; i < count; ++i) {
        const int second = first + i * step;
        char finishedAt[32];
        std::snprintf(finishedAt, sizeof finishedAt, "2024-05-01T%02d:%02d:%02d.000Z",
                      second / 3600, second / 60 % 60, second % 60);
        const telvora::host::StoreJson scan{
            {"schemaVersion", "1.0"},
            {"scanId", "scan-" + std::to_string(second)},
            {"target", {{"type", "remote"}, {"computerName", computer}}},
            {"computerName", computer},
            {"startedAt", "2024-05-01T00:00:00.000Z"},
            {"finishedAt", finishedAt},
            {"durationMs", 1000},
            {"healthScore", 90},
            {"signals", telvora::host::StoreJson::array()},
            {"diagnoses", telvora::host::StoreJson::array()},
            {"problems", telvora::host::StoreJson::array()}};
        if (auto saved = store->get()->saveScan(scan); !saved) {
            std::fprintf(stderr, "%s\n", saved.error().c_str());
            return 1;
        }
    }
    return 0;
}
