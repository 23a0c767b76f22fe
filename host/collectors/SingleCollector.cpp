/*
 * Describes the collectors that can be run one at a time and runs them as PowerShell scripts. Each
 * table entry holds the command name, the script, its extra arguments and the wording of each
 * failure, so runSingleCollector needs no case per collector. A caller finds an entry with
 * findSingleCollector and passes it on together with the runtime and a target computer.
 */
#include "SingleCollector.h"

#include "../platform/Utf8Text.h"
#include "../powershell/ScriptArguments.h"
#include "../powershell/ScriptRun.h"

#include <system_error>

namespace telvora::host {
namespace {

// Builds the messages for a collector with a script of its own. label opens a sentence and
// lowerLabel stands inside one, so they differ in case. Texts ending in ": " are prefixes to which
// the run adds a path or an error.
SingleCollector inventory(std::string_view command, std::string_view script, std::string label,
                          const std::string& noun, const std::string& lowerLabel) {
    return SingleCollector{command,
                           script,
                           {},
                           label + " collector not found at: ",
                           "Invalid " + lowerLabel + " script path.",
                           "Failed to collect " + noun + ": ",
                           label + " collection failed: ",
                           label + " collector returned no data.",
                           label};
}

// These entries share one runner script and differ in the id passed after -Collector. The message
// label and the task label are separate, as the two wordings differ.
SingleCollector deepAnalysis(std::string_view command, std::string_view collector,
                             const std::string& label, std::string taskLabel) {
    return SingleCollector{command,
                           "runners/run-single-collector.ps1",
                           {"-Collector", std::string(collector)},
                           "Telvora collector runner not found at: ",
                           "Invalid PowerShell collector runner path.",
                           "Failed to run " + label + ": ",
                           label + " failed: ",
                           label + " returned no data.",
                           std::move(taskLabel)};
}

} // namespace

// Built on the first call and kept until the program ends, so references and pointers into the
// table stay valid.
const std::vector<SingleCollector>& singleCollectors() {
    static const std::vector<SingleCollector> collectors{
        inventory("get_installed_applications", "collectors/applications.ps1",
                  "Installed applications", "installed applications", "installed applications"),
        inventory("get_services_inventory", "collectors/services-inventory.ps1",
                  "Services inventory", "Windows services", "services inventory"),
        inventory("get_drivers_inventory", "collectors/drivers-inventory.ps1", "Drivers inventory",
                  "Windows drivers", "drivers inventory"),
        deepAnalysis("run_component_store_deep_scan", "dism-scan-health", "DISM deep analysis",
                     "Component Store analysis"),
        deepAnalysis("run_system_file_integrity_scan", "sfc-verify-only", "SFC integrity analysis",
                     "System file integrity"),
    };
    return collectors;
}

// The name must match exactly. The result is null for an unknown command, so test it before use.
const SingleCollector* findSingleCollector(std::string_view command) {
    for (const auto& collector : singleCollectors()) {
        if (collector.command == command) return &collector;
    }
    return nullptr;
}

// Returns the script's output, or a failure worded by the collector's entry. The checks run from
// cheap to costly: target, runtime, script file, path, then the run itself.
Result<std::string> runSingleCollector(const SingleCollector& collector,
                                       RuntimeMaterializer& runtime,
                                       const std::optional<std::string>& targetComputerName) {
    const std::string target =
        scriptTarget(trimWhiteSpace(targetComputerName.value_or("localhost")));
    // Refused before the runtime is prepared, because the target becomes an argument of the script
    // and must not be read as a parameter.
    if (auto refusal = refuseParameterLikeTarget(target)) return Failure{*refusal};
    // The lease stays in scope until the function returns, so it is held for the whole run of the
    // script.
    auto lease = runtime.ensure();
    if (!lease) return Failure{lease.error()};
    const auto script = lease->scriptPath(collector.script);
    // With an error code the check does not throw. Only a definite "not found" stops here; another
    // error, such as denied access, lets the run go on and fail with its own message. Links are
    // not followed, so a dangling link counts as present.
    std::error_code error;
    if (std::filesystem::symlink_status(script, error).type() ==
        std::filesystem::file_type::not_found)
        return Failure{collector.scriptMissing + script.string()};
    const auto scriptText = scriptPathText(script);
    if (!scriptText) return Failure{collector.invalidPath};

    // Works on a copy because the entry is shared. For the file integrity scan the list becomes
    // -Collector, sfc-verify-only, -TargetComputerName and the target.
    std::vector<std::string> further = collector.extraArguments;
    further.insert(further.end(), {"-TargetComputerName", target});
    auto run = runScriptToCompletion(*scriptText, further);
    // A script that could not be run and one that ended with an error code get different messages;
    // the second adds what the script wrote to standard error.
    if (!run) return Failure{collector.cannotRun + run.error()};
    if (run->exitCode != 0)
        return Failure{collector.nonZeroExit + trimWhiteSpace(decodeUtf8Lossy(run->standardError))};
    std::string output = decodeUtf8Lossy(run->standardOutput);
    // Exit code 0 with nothing but white space is still a failure. Trimming serves this test
    // alone: the output is returned with its white space, and its content is not parsed here.
    if (trimWhiteSpace(output).empty()) return Failure{collector.blankOutput};
    return output;
}

} // namespace telvora::host
