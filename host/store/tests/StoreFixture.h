/*
 * Opens a real Store on a database file in a temporary folder, next to a raw connection to the
 * same file, and builds scan results for tests to save. A test usually acts through the Store and
 * then looks at, or plants, single entries through the raw helpers. Each raw helper runs one
 * transaction of its own, and the two connections meet in the file alone.
 */
#pragma once

#include "HostTesting.h"
#include "Store.h"
#include "StoreDatabase.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace telvora::host::testing {

// A store in a fresh folder, plus a second connection that reads and writes raw entries
// the way a damaged or older store would hold them.
struct StoreFixture {
    StoreFixture() : file(folder.path() / "telvora.db") {
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // open throws and gtest reports the exception as the test's failure.
        auto opened = Store::open(file);
        if (!opened) throw std::runtime_error(opened.error());
        store = std::move(*opened);
        auto raw = StoreDatabase::open(file);
        if (!raw) throw std::runtime_error(raw.error());
        database = std::move(*raw);
    }

    // A failed transaction marks the test as failed but does not stop it; the caller then gets
    // whatever the callback had set, which is an empty optional if it never ran.
    std::optional<std::string> rawRead(const std::string& key) {
        std::optional<std::string> value;
        EXPECT_TRUE(database->transact(TransactionKind::reading,
                                       [&](StoreEntries& entries) { value = entries.read(key); }));
        return value;
    }
    bool rawSimulated(const std::string& key) {
        bool simulated = false;
        EXPECT_TRUE(database->transact(TransactionKind::reading, [&](StoreEntries& entries) {
            simulated = entries.readSimulated(key);
        }));
        return simulated;
    }
    void rawWrite(const std::string& key, const std::string& value) {
        EXPECT_TRUE(database->transact(TransactionKind::writing,
                                       [&](StoreEntries& entries) { entries.write(key, value); }));
    }
    std::vector<std::string> rawKeys(const std::string& prefix) {
        std::vector<std::string> keys;
        EXPECT_TRUE(database->transact(TransactionKind::reading, [&](StoreEntries& entries) {
            keys = entries.keysStartingWith(prefix);
        }));
        return keys;
    }

    // Declared first because the path in file is built from it, and destroyed last, so both
    // connections are closed before the folder is removed.
    TemporaryFolder folder;
    std::filesystem::path file;
    std::unique_ptr<Store> store;
    std::unique_ptr<StoreDatabase> database;
};

// A small analysis result; fields not given are those of a complete, healthy scan.
inline StoreJson analysisResult(const std::string& scanId, const std::string& target,
                                const std::string& reported, const std::string& finishedAt) {
    // The start and the duration are fixed and not worked out from finishedAt;
    // 2024-05-01T09:01:00.000Z is the finish that agrees with both.
    return StoreJson{{"schemaVersion", "1.0"},
                     {"scanId", scanId},
                     {"target", {{"type", "remote"}, {"computerName", target}}},
                     {"computerName", reported},
                     {"startedAt", "2024-05-01T09:00:00.000Z"},
                     {"finishedAt", finishedAt},
                     {"durationMs", 60000},
                     {"runtime", {{"expectedCollectorCount", 20}, {"completedCollectorCount", 20}}},
                     {"healthScore", 88},
                     {"signals", StoreJson::array()},
                     {"diagnoses", StoreJson::array()},
                     {"problems", StoreJson::array()}};
}

} // namespace telvora::host::testing
