#include "PathText.h"

namespace telvora::host {

// POSIX paths are bytes, and the host's are UTF-8 already.
std::filesystem::path pathFromUtf8(std::string_view text) {
    return std::filesystem::path(text);
}

std::string utf8FromPath(const std::filesystem::path& path) {
    return path.string();
}

} // namespace telvora::host
