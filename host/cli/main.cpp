/*
 * Runs the program: prepares the console, takes the store option out of the arguments, then looks
 * up the first remaining one in the command table. The chosen command gets the arguments after its
 * name, and its return value becomes the exit code.
 */
#include "CliCommand.h"
#include "StoreUrlOption.h"
#include "platform/Environment.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

void printHelp(std::ostream& out) {
    out << "Telvora Vuze — Windows endpoint explanation and diagnostic assistant.\n\n"
        << "usage: telvora <command> [arguments]\n\ncommands:\n";
    // The same table serves help and dispatch, so a command added there is listed without a change
    // here. The two options below are not in the table and are written out by hand.
    for (const auto& command : telvora::cli::cliCommands())
        out << "  " << command.name << ' ' << command.usage << "\n      " << command.summary
            << '\n';
    out << "  --store-url ADDRESS\n      With any command: keep the scan history, the fleet and "
           "the "
           "remediation sessions in this team store (PostgreSQL, as libpq reads addresses) "
           "instead of your own; TELVORA_STORE_URL does the same. Prefer ~/.pgpass or "
           "PGPASSFILE to a password in the address.\n";
    out << "  --help\n      Show this help.\n";
}

} // namespace

int main(int argc, char** argv) {
    telvora::host::prepareConsoleOutput();
    std::vector<std::string> args = telvora::host::commandLineArguments(argc, argv);
    // Must run before args[0] is read: in "telvora --store-url X scan" the command moves to the
    // front only once the option is gone.
    if (auto problem = telvora::cli::takeStoreUrlOption(args)) {
        std::cerr << "telvora: " << *problem << '\n';
        return telvora::cli::exitUsage;
    }
    // Also applies when the store option was the sole argument. From here on args[0] exists.
    if (args.empty()) args.emplace_back("app");
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printHelp(std::cout);
        return telvora::cli::exitOk;
    }
    for (const auto& command : telvora::cli::cliCommands()) {
        if (command.name == args[0])
            return command.run(std::vector<std::string>(args.begin() + 1, args.end()));
    }
    // The help goes to standard error here, since it is part of an error; when asked for, it goes
    // to standard output with a success code.
    std::cerr << "telvora: unknown command " << args[0] << ".\n\n";
    printHelp(std::cerr);
    return telvora::cli::exitUsage;
}
