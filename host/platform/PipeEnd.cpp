#include "ChildProcess.h"

// The pipe end's moves and reading to the end; opening, reading a chunk and closing belong to
// each system's ChildProcess file.
namespace telvora::host {

PipeEnd& PipeEnd::operator=(PipeEnd&& other) noexcept {
    if (this != &other) {
        close();
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

PipeEnd::~PipeEnd() {
    close();
}

Result<std::string> PipeEnd::readAll(std::size_t initialCapacity) {
    std::string bytes;
    bytes.reserve(initialCapacity);
    char chunk[8192];
    for (;;) {
        auto count = readSome(chunk, sizeof chunk);
        if (!count) return Failure{count.error()};
        if (*count == 0) return bytes;
        bytes.append(chunk, *count);
    }
}

} // namespace telvora::host
