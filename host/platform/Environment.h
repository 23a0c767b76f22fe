#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace telvora::host {

// A variable that is missing or not valid UTF-8 text reads as absent.
std::optional<std::string> environmentVariable(const char* name);

std::filesystem::path temporaryDirectory();

std::uint64_t currentProcessId();

// The roles of COMPUTERNAME and USERDNSDOMAIN in the local target test.
std::string localComputerName();
std::string localDnsDomain();

// Folder of the running executable; empty when it cannot be found.
std::filesystem::path runningExecutableDirectory();

// The user's home (USERPROFILE on Windows), absent when unusable.
std::optional<std::filesystem::path> userProfileDirectory();

std::uint64_t currentTimeMs();

} // namespace telvora::host
