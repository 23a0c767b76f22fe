/*
 * Reads a whole input into the caller's string and returns an empty optional on success, so a
 * result that holds a value is the error text.
 */
#include "InputFile.h"

#include "platform/PathText.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace telvora::cli {

std::optional<std::string> readInputFile(const std::string& path, std::string& contents) {
    if (path == "-") {
        std::ostringstream buffer;
        buffer << std::cin.rdbuf();
        contents = buffer.str();
        return std::nullopt;
    }
    // Binary mode keeps the bytes as stored, with no line-ending translation on Windows.
    std::ifstream file(host::pathFromUtf8(path), std::ios::binary);
    if (!file) return "cannot read " + path + ": " + std::strerror(errno);
    contents.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (file.bad()) return "cannot read " + path + ": " + std::strerror(errno);
    return std::nullopt;
}

} // namespace telvora::cli
