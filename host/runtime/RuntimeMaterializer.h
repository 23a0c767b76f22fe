#pragma once

#include "../platform/Result.h"
#include "EmbeddedScript.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

namespace telvora::host {

// Held while a script runs from the runtime directory: ensure never rebuilds the
// directory under a running script, so a tampered file waits for the job to end.
class RuntimeLease {
public:
    RuntimeLease(std::filesystem::path directory, std::shared_ptr<std::atomic<int>> holders);
    RuntimeLease(RuntimeLease&& other) noexcept = default;
    RuntimeLease& operator=(RuntimeLease&&) = delete;
    RuntimeLease(const RuntimeLease&) = delete;
    RuntimeLease& operator=(const RuntimeLease&) = delete;
    ~RuntimeLease();

    const std::filesystem::path& directory() const { return directory_; }
    std::filesystem::path scriptPath(std::string_view relativePath) const;

private:
    std::filesystem::path directory_;
    std::shared_ptr<std::atomic<int>> holders_;
};

// Writes the embedded scripts into the private runtime directory and keeps them intact.
class RuntimeMaterializer {
public:
    using DirectoryLocator = std::function<Result<std::filesystem::path>()>;

    RuntimeMaterializer(std::span<const EmbeddedScript> table, DirectoryLocator locate);

    // The process-wide materializer over the built-in table.
    static RuntimeMaterializer& forThisProcess();
    // "TelvoraVuze-runtime-{pid}" below the private working base.
    static Result<std::filesystem::path> defaultRuntimeDirectory();

    // Verifies every script (rebuilding the directory when one is missing or altered) and
    // returns a lease on it. Serialised: concurrent callers never rebuild twice.
    Result<RuntimeLease> ensure();

    // At exit; only a directory computed in this process, failures ignored.
    void removeRuntimeDirectory();

    std::optional<std::filesystem::path> runtimeDirectory() const;

private:
    bool verify(const std::filesystem::path& directory) const;
    std::optional<Failure> rebuild(const std::filesystem::path& directory) const;

    std::span<const EmbeddedScript> table_;
    DirectoryLocator locate_;
    mutable std::mutex mutex_;
    std::optional<std::filesystem::path> directory_;
    std::shared_ptr<std::atomic<int>> holders_ = std::make_shared<std::atomic<int>>(0);
};

} // namespace telvora::host
