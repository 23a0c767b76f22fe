/*
 * Opens files by their native path and writes a byte string out in one go, with success reported
 * as an empty optional.
 */
#include "WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

namespace telvora::host {

std::FILE* openFile(const std::filesystem::path& path, const char* mode) {
#ifdef _WIN32
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return ::_wfopen(path.c_str(), wideMode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

std::optional<std::string> writeWholeFile(const std::filesystem::path& path,
                                          std::string_view bytes) {
    std::FILE* file = openFile(path, "wb");
    if (file == nullptr) return std::generic_category().message(errno);
    int failure = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) failure = errno;
    // fclose flushes what is still buffered, so a full disk may show up only here. An error from
    // the write itself came first and is kept.
    if (std::fclose(file) != 0 && failure == 0) failure = errno;
    if (failure != 0) return std::generic_category().message(failure);
    return std::nullopt;
}

} // namespace telvora::host
