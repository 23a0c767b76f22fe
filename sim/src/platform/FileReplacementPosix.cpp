/*
 * Puts the whole text in a temporary file beside the target, closes it and renames it into place,
 * so a failure before the rename leaves the target as it was.
 */
#include "platform/FileReplacement.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace telvora::sim {

std::optional<std::string> replaceFile(const std::filesystem::path& file, std::string_view text) {
    static std::atomic<unsigned> counter{0};
    // Staying in the target's directory keeps the rename on one file system; process id and
    // counter keep processes and threads from sharing a name.
    const std::string temporary =
        file.string() + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) return std::string(std::strerror(errno));
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(descriptor, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) break;
        done += static_cast<std::size_t>(wrote);
    }
    // Saved before close and remove, which may overwrite errno.
    const int writeError = errno;
    ::close(descriptor);
    if (done != text.size()) {
        std::remove(temporary.c_str());
        return std::string(std::strerror(writeError));
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0) {
        const int renameError = errno;
        std::remove(temporary.c_str());
        return std::string(std::strerror(renameError));
    }
    return std::nullopt;
}

} // namespace telvora::sim
