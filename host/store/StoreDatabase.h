#pragma once

#include "../platform/Result.h"
#include "SqliteConnection.h"
#include "StoreEntries.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

namespace telvora::host {

// A read-only transaction takes no lock until it reads; a writing one takes the write lock
// at its start, so two processes doing read-modify-write queue up instead of losing one.
enum class TransactionKind { reading, writing };

// The store's database file: one connection, one mutex, one transaction per operation.
class StoreDatabase {
public:
    // Opens (creating it when missing) and brings the schema up to date. A file that is
    // not a database, or fails its check, is moved aside and a new one is started.
    static Result<std::unique_ptr<StoreDatabase>> open(const std::filesystem::path& file);

    // Runs the work in one transaction; an exception rolls it back and becomes the failure.
    Result<std::monostate> transact(TransactionKind kind,
                                    const std::function<void(StoreEntries&)>& work);

    const std::filesystem::path& file() const { return file_; }

private:
    StoreDatabase(std::filesystem::path file, std::unique_ptr<SqliteConnection> connection)
        : file_(std::move(file)), connection_(std::move(connection)) {}

    std::filesystem::path file_;
    std::mutex mutex_;
    std::unique_ptr<SqliteConnection> connection_;
};

} // namespace telvora::host
