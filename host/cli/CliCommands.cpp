#include "CliCommand.h"

#include "AnalyzeCommand.h"
#include "AppCommand.h"
#include "CompareCommand.h"
#include "HistoryCommand.h"
#include "ScanCommand.h"

#include <iostream>

namespace telvora::cli {

const std::vector<CliCommand>& cliCommands() {
    static const std::vector<CliCommand> commands{
        appCommand(), scanCommand(), analyzeCommand(), compareCommand(), historyCommand(),
    };
    return commands;
}

int usageError(const CliCommand& command, const std::string& message) {
    std::cerr << "telvora " << command.name << ": " << message << '\n'
              << "usage: telvora " << command.name << ' ' << command.usage << '\n';
    return exitUsage;
}

} // namespace telvora::cli
