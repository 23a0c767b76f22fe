#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace telvora::host {

// A variable that is missing or not valid UTF-8 text reads as absent.
std::optional<std::string> environmentVariable(const char* name);

std::filesystem::path temporaryDirectory();

std::uint64_t currentProcessId();

// The roles of COMPUTERNAME and USERDNSDOMAIN in the local target test.
std::string localComputerName();
std::string localDnsDomain();
// The account this process runs as, as its system names it (DOMAIN\user on Windows); empty
// when it cannot be told.
std::string localAccountName();

// Folder of the running executable; empty when it cannot be found.
std::filesystem::path runningExecutableDirectory();

// The user's home (USERPROFILE on Windows), absent when unusable.
std::optional<std::filesystem::path> userProfileDirectory();

// The user's Downloads folder: where Windows says it is (it can be moved), else the home's.
std::optional<std::filesystem::path> downloadsDirectory();

// The program's arguments after its name, as UTF-8 (Windows hands main its code page's).
std::vector<std::string> commandLineArguments(int argc, char** argv);

std::uint64_t currentTimeMs();

// Makes the console show the UTF-8 the command line writes (a no-op where it already does).
// Call before any output; on a Windows console, stdio output then waits for a flush
// (std::cerr flushes after each write, and flushes std::cout before it writes).
void prepareConsoleOutput();

} // namespace telvora::host
