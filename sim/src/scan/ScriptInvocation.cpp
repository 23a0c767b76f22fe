/*
 * Turns a PowerShell-style argument list into a structured invocation and reduces the script path
 * to the part used for dispatch. Parsing runs in two passes over one shared index: the host's
 * switches up to -File, then the script's own parameters. Option names are compared in lower case,
 * while their values are kept as given. A malformed list throws SimFailure, but a script outside
 * the known folders only yields an empty relative path.
 */
#include "scan/ScriptInvocation.h"

#include "machine/AsciiText.h"
#include "machine/SimFailure.h"

namespace telvora::sim {

std::string scriptBelowScriptsFolder(const std::string& path) {
    std::string normalized = path;
    for (char& c : normalized)
        if (c == '\\') c = '/';
    // The runtime directory may itself sit below a folder named scripts: the last one counts.
    const std::string marker = "scripts/";
    // Each later match replaces the earlier one, so "C:/scripts/app/scripts/runners/run-scan.ps1"
    // gives "runners/run-scan.ps1". A match must start the path or follow a slash, which keeps a
    // folder such as "myscripts" from counting. The comparison is case-sensitive.
    std::size_t found = std::string::npos;
    for (std::size_t at = normalized.find(marker); at != std::string::npos;
         at = normalized.find(marker, at + 1))
        if (at == 0 || normalized[at - 1] == '/') found = at;
    if (found == std::string::npos) return {};
    std::string relative = normalized.substr(found + marker.size());
    // Only the folders the runtime directory has are dispatched; anything else is foreign.
    for (const char* folder :
         {"runners/", "collectors/", "remediations/", "common/", "diagnostics/"})
        if (relative.rfind(folder, 0) == 0) return relative;
    return {};
}

ScriptInvocation parseInvocation(const std::vector<std::string>& arguments) {
    ScriptInvocation invocation;
    bool haveFile = false;
    std::size_t i = 0;
    // PowerShell's own switches, then -File: everything after the script belongs to it.
    for (; i < arguments.size() && !haveFile; ++i) {
        const std::string option = lowerAscii(arguments[i]);
        if (option == "-noprofile" || option == "-noninteractive") continue;
        if (option == "-executionpolicy") {
            if (i + 1 >= arguments.size())
                throw SimFailure("Missing argument for parameter ExecutionPolicy.");
            // The policy's value is stepped over and has no effect on the run.
            ++i;
            continue;
        }
        if (option == "-file") {
            if (i + 1 >= arguments.size()) throw SimFailure("Missing argument for parameter File.");
            // The index moves to the path here, and the loop's own increment then moves it past.
            // For "-NoProfile -File x.ps1 -DryRun" the path is at 2 and the second loop starts at
            // 3.
            invocation.scriptPath = arguments[++i];
            haveFile = true;
            continue;
        }
        throw SimFailure("The argument '" + arguments[i] +
                         "' is not recognized as the name of a script file.");
    }
    if (!haveFile) throw SimFailure("No script was given with -File.");
    for (; i < arguments.size(); ++i) {
        const std::string parameter = lowerAscii(arguments[i]);
        if (parameter == "-dryrun") {
            invocation.dryRun = true;
            continue;
        }
        if (parameter == "-targetcomputername" || parameter == "-collector") {
            // The next argument is taken as the value whatever it looks like, even with a leading
            // dash. A repeated parameter keeps its last value.
            if (i + 1 >= arguments.size())
                throw SimFailure("Missing an argument for parameter '" + arguments[i].substr(1) +
                                 "'. Specify a parameter of type 'System.String' and try again.");
            (parameter == "-collector" ? invocation.collector : invocation.targetComputerName) =
                arguments[++i];
            continue;
        }
        throw SimFailure("A parameter cannot be found that matches parameter name '" +
                         (arguments[i].empty() || arguments[i][0] != '-' ? arguments[i]
                                                                         : arguments[i].substr(1)) +
                         "'.");
    }
    invocation.relativeScript = scriptBelowScriptsFolder(invocation.scriptPath);
    return invocation;
}

} // namespace telvora::sim
