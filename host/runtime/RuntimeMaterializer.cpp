/*
 * Unpacks the scripts built into the executable to a directory of this process and hands out
 * leases on it. ensure() is the way in: it finds the directory once, checks each script on disk
 * against its hash, and rebuilds the whole directory if one differs. Leases share an atomic
 * counter with the materializer, and a rebuild is refused while that counter is above zero. The
 * mutex guards the remembered directory and makes checking, rebuilding and leasing one step.
 */
#include "RuntimeMaterializer.h"

#include "../platform/DesktopShell.h"
#include "../platform/Environment.h"
#include "../platform/PathText.h"
#include "../platform/PrivateDirectory.h"
#include "../platform/WholeFile.h"
#include "Fnv1a.h"
#include "ScriptKeystream.h"

#include <cstdio>
#include <string>
#include <system_error>

namespace telvora::host {
namespace {

// True means only that reading worked. With 100 bytes expected, a 250-byte file yields 101 and a
// short one yields fewer; the caller's hash check then rejects the content.
bool readWhole(const std::filesystem::path& path, std::string& bytes, std::size_t expected) {
    std::FILE* file = openFile(path, "rb");
    if (file == nullptr) return false;
    // One byte more than expected, so a grown file shows up as a mismatch.
    bytes.resize(expected + 1);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    // The error flag has to be read before fclose ends the stream.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    bytes.resize(got);
    return !failed;
}

std::filesystem::path scriptLocation(const std::filesystem::path& directory,
                                     std::string_view relativePath) {
    // Forward slashes of the table become folder separators.
    return directory / "scripts" / pathFromUtf8(relativePath).make_preferred();
}

} // namespace

RuntimeLease::RuntimeLease(std::filesystem::path directory,
                           std::shared_ptr<std::atomic<int>> holders)
    : directory_(std::move(directory)), holders_(std::move(holders)) {
    holders_->fetch_add(1);
}

RuntimeLease::~RuntimeLease() {
    // A lease whose counter was moved into another holds null, so it does not count down a second
    // time.
    if (holders_) holders_->fetch_sub(1);
}

std::filesystem::path RuntimeLease::scriptPath(std::string_view relativePath) const {
    return scriptLocation(directory_, relativePath);
}

// The span does not own the table, so its entries must outlive this object.
RuntimeMaterializer::RuntimeMaterializer(std::span<const EmbeddedScript> table,
                                         DirectoryLocator locate)
    : table_(table), locate_(std::move(locate)) {}

RuntimeMaterializer& RuntimeMaterializer::forThisProcess() {
    // Never destroyed: detached jobs may still hold leases while the process ends.
    static auto* materializer = new RuntimeMaterializer(embeddedScripts(), defaultRuntimeDirectory);
    return *materializer;
}

Result<std::filesystem::path> RuntimeMaterializer::defaultRuntimeDirectory() {
    // The process id keeps processes that run at the same time in separate directories.
    const std::string name = "TelvoraVuze-runtime-" + std::to_string(currentProcessId());
    auto base = privateWorkingBase();
    if (!base) {
        return Failure{"Unable to create Telvora runtime directory " +
                       (temporaryDirectory() / name).string() + ": " + base.error()};
    }
    return *base / name;
}

Result<RuntimeLease> RuntimeMaterializer::ensure() {
    std::lock_guard lock(mutex_);
    // Only a successful lookup is remembered; after a failure the next call tries again.
    if (!directory_) {
        auto located = locate_();
        if (!located) return Failure{located.error()};
        directory_ = *located;
    }
    const std::filesystem::path& directory = *directory_;
    if (!verify(directory)) {
        // Rebuilding deletes the directory, which would take the scripts away from a running job.
        // Another ensure() cannot add a lease meanwhile, because leases are made here under the
        // lock.
        if (holders_->load() > 0) {
            return Failure{"Unable to reset Telvora runtime directory " + directory.string() +
                           ": a script of a running job is using it"};
        }
        // A failed rebuild may leave some scripts behind; the next call finds the set incomplete
        // and starts over.
        if (auto failure = rebuild(directory)) return *failure;
        hideFolder(directory);
    }
    // The lease is counted before the lock is released, so no other call can rebuild in between.
    return RuntimeLease(directory, holders_);
}

// Content is compared on each call, so a deleted or edited script is noticed at the next ensure().
// Extra files in the directory go unnoticed.
bool RuntimeMaterializer::verify(const std::filesystem::path& directory) const {
    std::string bytes;
    for (const auto& script : table_) {
        if (!readWhole(scriptLocation(directory, script.relativePath), bytes, script.length))
            return false;
        if (fnv1a64(bytes) != script.hash) return false;
    }
    return true;
}

std::optional<Failure> RuntimeMaterializer::rebuild(const std::filesystem::path& directory) const {
    std::error_code error;
    // Looking at the link itself means that a dangling link is cleared as well; remove_all deletes
    // a link and not its target.
    if (std::filesystem::symlink_status(directory, error).type() !=
        std::filesystem::file_type::not_found) {
        std::filesystem::remove_all(directory, error);
        if (error) {
            return Failure{"Unable to reset Telvora runtime directory " + directory.string() +
                           ": " + error.message()};
        }
    }
    std::filesystem::create_directories(directory, error);
    if (error) {
        return Failure{"Unable to create Telvora runtime directory " + directory.string() + ": " +
                       error.message()};
    }
    for (const auto& script : table_) {
        const auto target = scriptLocation(directory, script.relativePath);
        std::filesystem::create_directories(target.parent_path(), error);
        if (error) {
            return Failure{"Unable to create embedded runtime path " +
                           target.parent_path().string() + ": " + error.message()};
        }
        // The length is given explicitly because stored bytes may include zeros, which would end a
        // C string early.
        const std::string_view stored(reinterpret_cast<const char*>(script.storedBytes),
                                      script.length);
        const std::string bytes = applyScriptKeystream(script.relativePath, stored);
        // The hash belongs to the unscrambled text, so it can only be checked after the keystream,
        // and it is checked before writing so that a bad entry never reaches the disk.
        if (fnv1a64(bytes) != script.hash) {
            return Failure{"Embedded Telvora runtime integrity check failed for " +
                           std::string(script.relativePath)};
        }
        if (auto failure = writeWholeFile(target, bytes)) {
            return Failure{"Unable to materialize protected Telvora runtime " + target.string() +
                           ": " + *failure};
        }
    }
    return std::nullopt;
}

// The remembered path stays, so a later ensure() finds the scripts gone and rebuilds them in the
// same place. Errors are dropped, and files may remain.
void RuntimeMaterializer::removeRuntimeDirectory() {
    std::lock_guard lock(mutex_);
    if (!directory_) return;
    std::error_code ignored;
    std::filesystem::remove_all(*directory_, ignored);
}

// Empty until ensure() has found a directory; a value does not mean that the scripts are in place.
std::optional<std::filesystem::path> RuntimeMaterializer::runtimeDirectory() const {
    std::lock_guard lock(mutex_);
    return directory_;
}

} // namespace telvora::host
