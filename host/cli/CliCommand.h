#pragma once

#include <functional>
#include <string>
#include <vector>

namespace telvora::cli {

// Exit codes shared by every command.
inline constexpr int exitOk = 0;
inline constexpr int exitFailure = 1;
inline constexpr int exitUsage = 2;

struct CliCommand {
    std::string name;
    std::string usage;   // arguments after the command name
    std::string summary; // one line for --help
    std::function<int(const std::vector<std::string>& args)> run;
};

// Every command of the executable, in the order --help lists them.
const std::vector<CliCommand>& cliCommands();

// Prints "telvora: <message>" and the command's usage on standard error; returns exitUsage.
int usageError(const CliCommand& command, const std::string& message);

} // namespace telvora::cli
