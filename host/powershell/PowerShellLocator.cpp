#include "PowerShellLocator.h"

#include "../platform/Environment.h"
#include "../platform/ExecutableSearch.h"

namespace telvora::host {

std::filesystem::path resolvePowerShell() {
#ifdef _WIN32
    if (auto root = environmentVariable("SystemRoot")) {
        const auto path = std::filesystem::path(*root) / "System32" / "WindowsPowerShell" / "v1.0" /
                          "powershell.exe";
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) return path;
    }
#else
    if (auto named = environmentVariable("TELVORA_POWERSHELL"); named && !named->empty())
        return *named;
    if (const auto folder = runningExecutableDirectory(); !folder.empty()) {
        const auto simulator = folder / "telvora-sim";
        if (isExecutableFile(simulator)) return simulator;
    }
#endif
    return "powershell.exe";
}

} // namespace telvora::host
