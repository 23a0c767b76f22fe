/*
 * Describes the PowerShell child for a script and can also run it to its end.
 */
#include "ScriptRun.h"

#include "PowerShellLocator.h"
#include "ScriptArguments.h"

namespace telvora::host {

ChildSpec scriptChildSpec(const std::string& scriptPath, const std::vector<std::string>& further,
                          EnvironmentAdditions environment) {
    ChildSpec spec;
    // Looked up for each child, so a changed setting applies to the next run.
    spec.executable = resolvePowerShell();
    spec.arguments = scriptArgumentHead(scriptPath);
    // The head ends with -File and the script path, so whatever follows reaches the script as its
    // own arguments.
    spec.arguments.insert(spec.arguments.end(), further.begin(), further.end());
    spec.environmentAdditions = std::move(environment);
    return spec;
}

Result<CompletedRun> runScriptToCompletion(const std::string& scriptPath,
                                           const std::vector<std::string>& further,
                                           EnvironmentAdditions environment) {
    return runToCompletion(scriptChildSpec(scriptPath, further, std::move(environment)));
}

} // namespace telvora::host
