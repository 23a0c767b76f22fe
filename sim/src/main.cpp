#include "machine/Machine.h"
#include "machine/SimFailure.h"
#include "machine/StateDirectory.h"
#include "platform/CurrentProcess.h"
#include "platform/Utf8Path.h"
#include "scan/ScriptRoutes.h"
#include "standin/StandInMachine.h"

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using namespace telvora::sim;

namespace {

// Keep this in step with the branches in main() and with the variables the code reads.
constexpr const char* usage =
    "telvora-sim: the simulated Windows endpoint that answers Telvora's PowerShell scripts.\n"
    "\n"
    "  telvora-sim -NoProfile -NonInteractive -ExecutionPolicy Bypass -File SCRIPT [PARAMETERS]\n"
    "      run a script as Windows PowerShell would (what the host does; a collector script\n"
    "      run alone prints that collector's result)\n"
    "  telvora-sim --list        list the simulated machines and the names that reach them\n"
    "  telvora-sim --reset [NAME]\n"
    "      restore one machine (or all) to its profile, undoing earlier repairs\n"
    "  telvora-sim --standin-machine NAME\n"
    "      print the machine NAME reaches, for the PowerShell stand-ins of the test suites\n"
    "  telvora-sim --standin-record NAME < MACHINE.json\n"
    "      keep the model a stand-in run changed as that machine's state\n"
    "\n"
    "Environment: TELVORA_SIM_STATE (state folder), TELVORA_SIM_DELAY_MS (pace, default 150),\n"
    "TELVORA_SIM_LOCALHOST (profile of the local computer), TELVORA_SIM_PROFILES (extra\n"
    "profiles), TELVORA_SIM_FAULT (faults on demand: collector-timeout[:name], malformed-json,\n"
    "exit-nonzero, odd-progress, crash-mid-scan, validation-fails, repair-hangs).\n";

// Prints merged profiles, so label and computerName may come from a parent, while the aliases are
// the profile's own. The fleet line is fixed text, since its machines are not looped over here.
int listProfiles(const ProfileLibrary& library) {
    for (const std::string& name : library.profileNames()) {
        const Json profile = library.machineProfile(name);
        std::cout << name << "  (" << profile.value("computerName", "any unknown name") << ")  "
                  << profile.value("label", "") << "\n    names:";
        for (const auto& alias : profile.value("names", Json::array()))
            std::cout << " " << alias.get<std::string>();
        std::cout << "\n";
    }
    std::cout << "fleet-0001 ... fleet-9999  (FLEET-0001 ... FLEET-9999)  A fleet: each name an "
                 "ordinary workstation of its own, about one in twenty unreachable\n";
    return 0;
}

int reset(const ProfileLibrary& library, const std::string& name) {
    const auto directory = resolveStateDirectory();
    for (const std::string& profile : resetMachineState(library, directory, name))
        std::cout << "Restored the simulated machine " << profile << " to its profile.\n";
    return 0;
}

// Checks in the order PowerShell would meet the problems: first whether the file exists, then
// whether its relative path has a handler. The handler's result becomes the exit code.
int runScript(const ProfileLibrary& library, const std::vector<std::string>& arguments) {
    const ScriptInvocation invocation = parseInvocation(arguments);
    std::error_code error;
    // The error code keeps an unreadable path from throwing, so it ends in the same message as an
    // absent file.
    if (!std::filesystem::is_regular_file(pathFromUtf8(invocation.scriptPath), error))
        throw SimFailure("The argument '" + invocation.scriptPath +
                         "' to the -File parameter does not exist. Provide the path to an "
                         "existing '.ps1' file as an argument to the -File parameter.");
    const ScriptHandler handler = handlerForScript(invocation.relativeScript);
    if (handler == nullptr)
        throw SimFailure("telvora-sim does not simulate the script " + invocation.scriptPath + ".");
    // The state folder is resolved only now, because resolving may create it; a script without a
    // handler leaves nothing behind.
    const ScriptRun run{invocation, library, resolveStateDirectory(), std::cout, std::cerr};
    return handler(run);
}

} // namespace

int main(int argc, char** argv) {
    // Keeps C++ streams and C stdio in one order when both write; it has to come before the first
    // output.
    std::ios::sync_with_stdio(true);
    const std::vector<std::string> arguments = commandLineArguments(argc, argv);
    try {
        const ProfileLibrary library = ProfileLibrary::load();
        if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "-h") {
            std::cout << usage;
            // Asking for help succeeds, but a call without arguments counts as a failure although
            // it prints the same text.
            return arguments.empty() ? 1 : 0;
        }
        if (arguments[0] == "--list") return listProfiles(library);
        if (arguments[0] == "--reset")
            return reset(library, arguments.size() > 1 ? arguments[1] : "");
        if (arguments[0] == "--standin-machine" && arguments.size() == 2) {
            printStandInMachine(library, resolveStateDirectory(), arguments[1], std::cout);
            return 0;
        }
        if (arguments[0] == "--standin-record" && arguments.size() == 2) {
            std::stringstream text;
            // Reads standard input to its end before anything is recorded, so the writer must
            // close its side.
            text << std::cin.rdbuf();
            recordStandInMachine(library, resolveStateDirectory(), arguments[1], text.str());
            return 0;
        }
        return runScript(library, arguments);
    } catch (const SimFailure& failure) {
        std::cerr << failure.what() << "\n";
        return 1;
    } catch (const std::exception& failure) {
        std::cerr << "telvora-sim: " << failure.what() << "\n";
        return 1;
    }
}
