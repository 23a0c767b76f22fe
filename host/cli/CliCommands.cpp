/*
 * Gathers the commands into one table and holds the usage error they share. The table's order is
 * the order of the help, so moving an entry changes what users see.
 */
#include "CliCommand.h"

#include "AnalyzeCommand.h"
#include "AppCommand.h"
#include "CompareCommand.h"
#include "DoctorCommand.h"
#include "FleetCommand.h"
#include "HistoryCommand.h"
#include "ImportCommand.h"
#include "ReportCommand.h"
#include "ScanCommand.h"
#include "StoreCommand.h"

#include <iostream>

namespace telvora::cli {

namespace {

// Scripts that schedule scans tell a scan that found nothing usable from a failed one by these.
CliCommand scanCommandWithExitCodes() {
    CliCommand command = scanCommand();
    command.summary += " Exit 0 after a usable scan, 1 when the scan failed, 2 on a usage error, "
                       "3 when the scan completed without usable data (no collector completed).";
    return command;
}

} // namespace

const std::vector<CliCommand>& cliCommands() {
    // Built on the first call and kept for the whole process, so references to its entries stay
    // valid.
    static const std::vector<CliCommand> commands{
        appCommand(),     scanCommandWithExitCodes(),
        analyzeCommand(), compareCommand(),
        historyCommand(), fleetCommand(),
        importCommand(),  reportCommand(),
        storeCommand(),   doctorCommand(),
    };
    return commands;
}

int usageError(const CliCommand& command, const std::string& message) {
    // Standard error keeps the message out of piped JSON. A wrong call starts with a line such as
    // telvora compare: give the earlier and the later result.
    std::cerr << "telvora " << command.name << ": " << message << '\n'
              << "usage: telvora " << command.name << ' ' << command.usage << '\n';
    return exitUsage;
}

} // namespace telvora::cli
