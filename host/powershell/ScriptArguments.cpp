/*
 * Builds and checks the parts of the PowerShell command line for a script.
 */
#include "ScriptArguments.h"

#include "../platform/PathText.h"
#include "../platform/Utf8Text.h"

namespace telvora::host {

std::vector<std::string> scriptArgumentHead(const std::string& scriptPath) {
    return {"-NoProfile", "-NonInteractive", "-ExecutionPolicy", "Bypass", "-File", scriptPath};
}

std::string scriptTarget(std::string_view trimmedTarget) {
    return trimmedTarget.empty() ? std::string("localhost") : std::string(trimmedTarget);
}

std::optional<std::string> refuseParameterLikeTarget(std::string_view target) {
    // An empty target passes, because scriptTarget turns it into localhost.
    if (target.empty() || target.front() != '-') return std::nullopt;
    return "The computer name \"" + std::string(target) +
           "\" is not valid: a computer name cannot begin with \"-\".";
}

std::optional<std::string> scriptPathText(const std::filesystem::path& script) {
    std::string text = utf8FromPath(script);
    // A POSIX path may hold bytes that are not UTF-8. Returning nothing lets runScanScript refuse
    // it before a child is started.
    if (!isValidUtf8(text)) return std::nullopt;
    return text;
}

} // namespace telvora::host
