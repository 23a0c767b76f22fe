#pragma once

#include "machine/ProfileLibrary.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace telvora::sim {

// A script run as the launcher asks for it: -NoProfile -NonInteractive -ExecutionPolicy Bypass
// -File <script> and the script's own parameters.
struct ScriptInvocation {
    std::string scriptPath;     // as given after -File
    std::string relativeScript; // below the scripts folder, with forward slashes
    std::string targetComputerName = "localhost";
    std::string collector;
    bool dryRun = false;
};

// Reads the argument list; throws SimFailure with PowerShell's kind of message when it is not
// one the launcher would build.
ScriptInvocation parseInvocation(const std::vector<std::string>& arguments);

// The part of a script path below its "scripts" folder, or empty when there is none.
std::string scriptBelowScriptsFolder(const std::string& path);

// What every script handler gets: the run, the profiles, where state lives and the two streams
// a script writes to. Handlers return the exit code.
struct ScriptRun {
    const ScriptInvocation& invocation;
    const ProfileLibrary& library;
    std::filesystem::path stateDirectory;
    std::ostream& out;
    std::ostream& err;
};

} // namespace telvora::sim
