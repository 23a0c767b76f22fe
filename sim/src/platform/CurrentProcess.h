#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace telvora::sim {

// The simulator's own process, as text in UTF-8 whatever the system speaks underneath.

// Empty when the variable is unset (an empty value means the same to every caller).
std::string environmentValue(const char* name);

std::uint64_t currentProcessId();

// The arguments after the program name. Windows hands main() the ANSI code page, which cannot
// hold every folder name a user may have, so there they are read again from the wide command line.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// Ends the process at once, as a crash would: no handlers, no flushing.
[[noreturn]] void endProcessAbruptly();

} // namespace telvora::sim
