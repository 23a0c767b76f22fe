/*
 * Answers questions about the process, its account and its folders from the C library, the
 * resolver and /proc. The home folder is read through environmentVariable, so a HOME that is not
 * UTF-8 counts as unset, and the Downloads folder builds on that answer. A failed lookup gives an
 * empty value, an absent one or a fallback path.
 */
#include "Environment.h"

#include "Utf8Text.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <netdb.h>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace telvora::host {

std::optional<std::string> environmentVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || !isValidUtf8(value)) return std::nullopt;
    return std::string(value);
}

std::filesystem::path temporaryDirectory() {
    std::error_code error;
    auto path = std::filesystem::temp_directory_path(error);
    // The call also fails when the folder named by the environment does not exist, so a stale
    // TMPDIR ends up here too.
    return error ? std::filesystem::path("/tmp") : path;
}

std::uint64_t currentProcessId() {
    return static_cast<std::uint64_t>(::getpid());
}

namespace {

std::string shortHostName() {
    char name[256] = {};
    // The last byte is kept out of the call and stays zero, so a name cut to fit is still
    // terminated.
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

} // namespace

std::string localComputerName() {
    const std::string name = shortHostName();
    // Without a dot, find gives npos and substr keeps the whole name: "build7.lab.example" gives
    // "build7", and "build7" stays as it is.
    return name.substr(0, name.find('.'));
}

std::string localAccountName() {
    // Not $USER: the account the system runs us as, whatever the environment says.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user id without an entry returns 0 with a null result, so both are tested. pw_name points
    // into buffer, which must live until the name is copied into the returned string.
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->pw_name;
    return {};
}

std::string localDnsDomain() {
    std::string name = shortHostName();
    if (const auto dot = name.find('.'); dot != std::string::npos) return name.substr(dot + 1);
    // The canonical name from the resolver carries the domain when the host name does not.
    addrinfo hints{};
    hints.ai_flags = AI_CANONNAME;
    addrinfo* found = nullptr;
    // No address list was handed out on this path, so there is nothing to free.
    if (name.empty() || ::getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0) return {};
    std::string domain;
    if (found != nullptr && found->ai_canonname != nullptr) {
        const std::string canonical = found->ai_canonname;
        if (const auto dot = canonical.find('.'); dot != std::string::npos)
            domain = canonical.substr(dot + 1);
    }
    ::freeaddrinfo(found);
    return domain;
}

std::filesystem::path runningExecutableDirectory() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

std::optional<std::filesystem::path> userProfileDirectory() {
    auto home = environmentVariable("HOME");
    if (!home || home->empty()) return std::nullopt;
    return std::filesystem::path(*home);
}

std::optional<std::filesystem::path> downloadsDirectory() {
    auto home = userProfileDirectory();
    if (!home) return std::nullopt;
    return *home / "Downloads";
}

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    // With argc 0 the range starts and ends at argv, which gives an empty list instead of a range
    // that starts past its end.
    return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

std::uint64_t currentTimeMs() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

void prepareConsoleOutput() {}

} // namespace telvora::host
