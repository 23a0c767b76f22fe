/*
 * Answers the questions about the current process with plain POSIX and C library calls, passing
 * text through unconverted.
 */
#include "platform/CurrentProcess.h"

#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace telvora::sim {

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::uint64_t currentProcessId() {
    return static_cast<std::uint64_t>(::getpid());
}

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    // An argc of 0 gives an empty list instead of a range that starts past its end.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void endProcessAbruptly() {
    ::kill(::getpid(), SIGKILL);
    std::_Exit(255);
}

} // namespace telvora::sim
