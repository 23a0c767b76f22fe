#include "DesktopShell.h"

#include "ChildProcess.h"

namespace telvora::host {

std::optional<std::string> openInDesktopShell(const std::filesystem::path& target) {
    ChildSpec spec;
    spec.executable = "xdg-open";
    spec.arguments = {target.string()};
    spec.lowerPriority = false;
    spec.captureOutput = false;
    auto child = ChildProcess::start(spec);
    if (!child) return child.error();
    return std::nullopt;
}

// Dot-less folders cannot be hidden in place on POSIX; the private base keeps it out of sight.
void hideFolder(const std::filesystem::path&) {}

} // namespace telvora::host
