#pragma once

#include "CliCommand.h"

#include <string>
#include <vector>

namespace telvora::cli {

// Exit code of a fleet scan ended by Ctrl+C before every computer was scanned.
inline constexpr int exitInterrupted = 130;

// `telvora fleet scan [TARGET...] [--targets FILE] [--parallel N] [--lang en|fr] [--json]`,
// given the arguments after "scan".
int runFleetScan(const CliCommand& command, const std::vector<std::string>& args);

} // namespace telvora::cli
