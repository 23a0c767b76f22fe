/*
 * Supplies what host tests share: temporary folders and files, scrambled script tables, a shell
 * script in PowerShell's place, and a recorder for events from several threads. Event checks build
 * on each other: record() appends under a lock, forJob() filters by job, and finalForJob() polls
 * that through eventually() until the job has ended.
 */
#include "HostTesting.h"

#include "Fnv1a.h"
#include "ScriptKeystream.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace telvora::host::testing {

TemporaryFolder::TemporaryFolder() {
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and the real
    // name can be read from it afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "telvora-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // A test may have taken away its own rights to the folder, so they are added back before the
    // removal. Errors are ignored because a destructor must not throw.
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeExecutable(const std::filesystem::path& path, std::string_view script) {
    writeFile(path, script);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::group_exec);
}

ScriptTable::ScriptTable(std::map<std::string, std::string> scripts) {
    for (auto& [path, bytes] : scripts) {
        paths_.push_back(path);
        stored_.push_back(applyScriptKeystream(path, bytes));
    }
    // Entries point into the stored strings, so this runs after the first loop has finished: a
    // growing vector moves its strings and would leave earlier pointers dangling. For the same
    // reason the entries are valid only while the table lives.
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        // The hash is taken over the unscrambled text, not over the stored bytes.
        const auto original = applyScriptKeystream(paths_[i], stored_[i]);
        entries_.push_back(EmbeddedScript{paths_[i],
                                          reinterpret_cast<const unsigned char*>(stored_[i].data()),
                                          stored_[i].size(), fnv1a64(original)});
    }
}

// Changes the byte in place, where the entry already points, while the recorded hash stays as it
// was. The index must lie within the script; an unknown path changes nothing.
void ScriptTable::damageStoredByte(std::string_view relativePath, std::size_t index) {
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        if (paths_[i] == relativePath)
            stored_[i][index] = static_cast<char>(stored_[i][index] ^ 0x01);
    }
}

std::filesystem::path installPowerShellStandIn() {
    // The static runs this once per process, so later calls return the same path. The process
    // number in the folder name keeps parallel test programs from overwriting each other's script.
    static const std::filesystem::path standIn = [] {
        const auto folder = std::filesystem::temp_directory_path() /
                            ("telvora-standin-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const auto path = folder / "powershell-stand-in";
        writeExecutable(path, R"(#!/bin/sh
# Stands in for PowerShell: the fixed head must be exact, then the script runs under sh.
if [ "$1" != "-NoProfile" ] || [ "$2" != "-NonInteractive" ] || [ "$3" != "-ExecutionPolicy" ] \
   || [ "$4" != "Bypass" ] || [ "$5" != "-File" ]; then
  echo "stand-in: unexpected argument head: $*" >&2
  exit 97
fi
script="$6"
shift 6
exec /bin/sh "$script" "$@"
)");
        ::setenv("TELVORA_POWERSHELL", path.c_str(), 1);
        return path;
    }();
    return standIn;
}

void RecordingEvents::record(std::string_view name, const nlohmann::ordered_json& payload) {
    std::lock_guard lock(mutex_);
    events_.emplace_back(std::string(name), payload);
}

// Hands out a copy made under the lock, so the caller can read it while other threads go on
// recording.
std::vector<std::pair<std::string, nlohmann::ordered_json>> RecordingEvents::all() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<nlohmann::ordered_json> RecordingEvents::forJob(const std::string& jobId) const {
    std::lock_guard lock(mutex_);
    std::vector<nlohmann::ordered_json> matching;
    for (const auto& [name, payload] : events_) {
        if (payload.value("jobId", "") == jobId) matching.push_back(payload);
    }
    return matching;
}

std::vector<nlohmann::ordered_json> RecordingEvents::finalForJob(const std::string& jobId) const {
    // The answer is not used: if time runs out, the caller gets the events that did arrive and its
    // own checks fail on them. The mutex must not be held here, since forJob() locks it on each
    // poll.
    eventually([&] {
        const auto events = forJob(jobId);
        return !events.empty() &&
               (events.back()["state"] == "completed" || events.back()["state"] == "failed");
    });
    return forJob(jobId);
}

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last try after the deadline, so a condition that came true during the final sleep still
    // counts, and a limit of zero still checks once.
    return condition();
}

} // namespace telvora::host::testing
