#pragma once

#include "EmbeddedScript.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace telvora::host::testing {

// A fresh folder, removed with everything in it when the test ends.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void writeFile(const std::filesystem::path& path, std::string_view bytes);
std::string readFile(const std::filesystem::path& path);
// Writes an executable shell script.
void writeExecutable(const std::filesystem::path& path, std::string_view script);

// A script table made in the test, scrambled like the build step does it.
class ScriptTable {
public:
    explicit ScriptTable(std::map<std::string, std::string> scripts);
    std::span<const EmbeddedScript> entries() const { return entries_; }
    // Flips one stored byte of an entry, as if the executable were damaged.
    void damageStoredByte(std::string_view relativePath, std::size_t index);

private:
    std::vector<std::string> stored_;
    std::vector<std::string> paths_;
    std::vector<EmbeddedScript> entries_;
};

// Points TELVORA_POWERSHELL at a stand-in that checks the fixed argument head and then
// runs the (shell) script it was given with the remaining arguments. Call before any
// thread starts; idempotent.
std::filesystem::path installPowerShellStandIn();

// Collects every event in order; safe to emit from many threads.
class RecordingEvents {
public:
    void record(std::string_view name, const nlohmann::ordered_json& payload);
    std::vector<std::pair<std::string, nlohmann::ordered_json>> all() const;
    std::vector<nlohmann::ordered_json> forJob(const std::string& jobId) const;
    // The job's events once its final event (completed or failed) has arrived: the state
    // changes under the registry lock, the event follows after the lock is released.
    std::vector<nlohmann::ordered_json> finalForJob(const std::string& jobId) const;

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, nlohmann::ordered_json>> events_;
};

// Polls until the condition holds or the time is up; returns the last answer.
bool eventually(const std::function<bool()>& condition,
                std::chrono::milliseconds limit = std::chrono::seconds(20));

} // namespace telvora::host::testing
