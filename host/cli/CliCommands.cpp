#include "CliCommand.h"

#include "AnalyzeCommand.h"
#include "CompareCommand.h"

#include <iostream>

namespace telvora::cli {

const std::vector<CliCommand>& cliCommands() {
    static const std::vector<CliCommand> commands{
        analyzeCommand(),
        compareCommand(),
    };
    return commands;
}

int usageError(const CliCommand& command, const std::string& message) {
    std::cerr << "telvora " << command.name << ": " << message << '\n'
              << "usage: telvora " << command.name << ' ' << command.usage << '\n';
    return exitUsage;
}

} // namespace telvora::cli
