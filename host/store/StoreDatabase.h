#pragma once

#include "../platform/Result.h"
#include "SqliteConnection.h"
#include "StoreBackend.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

namespace telvora::host {

// The store's database file: one connection, one mutex, one transaction per operation.
class StoreDatabase final : public StoreBackend {
public:
    // Opens (creating it when missing) and brings the schema up to date. A file that is
    // not a database, or fails its check, is moved aside and a new one is started.
    static Result<std::unique_ptr<StoreDatabase>> open(const std::filesystem::path& file);

    Result<std::monostate> transact(TransactionKind kind,
                                    const std::function<void(StoreEntries&)>& work) override;

    const std::filesystem::path& file() const { return file_; }

private:
    StoreDatabase(std::filesystem::path file, std::unique_ptr<SqliteConnection> connection)
        : file_(std::move(file)), connection_(std::move(connection)) {}

    std::filesystem::path file_;
    std::mutex mutex_;
    std::unique_ptr<SqliteConnection> connection_;
};

} // namespace telvora::host
