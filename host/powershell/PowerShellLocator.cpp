/*
 * Picks the program that runs the scripts by trying candidates in a fixed order, each used only if
 * it passes its check.
 */
#include "PowerShellLocator.h"

#include "../platform/Environment.h"
#include "../platform/ExecutableSearch.h"
#include "../platform/PathText.h"

namespace telvora::host {

std::filesystem::path resolvePowerShell() {
    // An explicit setting first: the simulator stands in for PowerShell in the Windows suites.
    if (auto named = environmentVariable("TELVORA_POWERSHELL"); named && !named->empty())
        return pathFromUtf8(*named);
#ifdef _WIN32
    if (auto root = environmentVariable("SystemRoot")) {
        const auto path =
            pathFromUtf8(*root) / "System32" / "WindowsPowerShell" / "v1.0" / "powershell.exe";
        std::error_code error;
        // With an error_code the check does not throw, so a path that cannot be examined falls
        // through to the bare name.
        if (std::filesystem::is_regular_file(path, error)) return path;
    }
#else
    if (const auto folder = runningExecutableDirectory(); !folder.empty()) {
        const auto simulator = folder / "telvora-sim";
        if (isExecutableFile(simulator)) return simulator;
    }
#endif
    return "powershell.exe";
}

} // namespace telvora::host
