#include "WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace telvora::host {

std::optional<std::string> writeWholeFile(const std::filesystem::path& path,
                                          std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return std::generic_category().message(errno);
    int failure = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) failure = errno;
    if (std::fclose(file) != 0 && failure == 0) failure = errno;
    if (failure != 0) return std::generic_category().message(failure);
    return std::nullopt;
}

} // namespace telvora::host
