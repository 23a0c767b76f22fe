#include "scan/CollectorScripts.h"

#include "collectors/Collectors.h"
#include "machine/Faults.h"
#include "machine/Pace.h"
#include "machine/SimFailure.h"
#include "scan/DocumentOutput.h"

#include <optional>

namespace telvora::sim {
namespace {

struct Limitation {
    std::string category;
    std::string message;
};

// The same failure per collector as a scan of the unreachable machine reports, so a collector
// run alone and the scan agree; the position in the scan picks the kind.
Limitation unreachableLimitation(std::size_t scanPosition, const std::string& computerName) {
    switch (scanPosition % 3) {
    case 0:
        return {"unavailable", "The RPC server is unavailable on " + computerName +
                                   ". (Exception from HRESULT: 0x800706BA)"};
    case 1:
        return {"accessDenied",
                "Connecting to remote server " + computerName + " failed: Access is denied."};
    default:
        return {"timeout", "The collector did not finish within 120 seconds."};
    }
}

} // namespace

int runCollectorScript(const ScriptRun& run) {
    // Routed here only as collectors/NAME.ps1 of a scan collector.
    const std::string& script = run.invocation.relativeScript;
    constexpr std::size_t folder = sizeof "collectors/" - 1;
    constexpr std::size_t extension = sizeof ".ps1" - 1;
    const std::string name = script.substr(folder, script.size() - folder - extension);
    const auto& collectors = scanCollectors();
    std::size_t position = 0;
    while (position < collectors.size() && collectors[position].name != name)
        ++position;
    if (position == collectors.size())
        throw SimFailure("telvora-sim does not simulate the script " + run.invocation.scriptPath +
                         ".");
    const CollectorDefinition& collector = collectors[position];

    const Machine machine =
        openMachine(run.library, run.stateDirectory, run.invocation.targetComputerName);
    const Faults faults = Faults::active(machine.model);
    if (faults.has("exit-nonzero"))
        throw SimFailure(collector.name +
                         ".ps1 : The term 'Get-CimInstance' is not recognized as the name of a "
                         "cmdlet, function, script file, or operable program.");
    pace(1);

    const Clock::time_point now = Clock::now();
    const std::string collectedAt = isoUtc(now);
    std::optional<Limitation> limitation;
    if (!machine.reachable)
        limitation = unreachableLimitation(position, machine.computerName);
    else if (faults.has("collector-timeout") &&
             faults.argument("collector-timeout", "event-log") == collector.name)
        limitation = Limitation{"timeout", "The collector did not finish within 120 seconds."};

    std::vector<Reading> readings;
    Json limitations = Json::array();
    if (limitation) {
        limitations.push_back(Json{{"collector", collector.name},
                                   {"category", limitation->category},
                                   {"message", limitation->message},
                                   {"observedAt", collectedAt}});
        for (std::size_t s = 0; s < collector.signals.size(); ++s)
            readings.push_back(
                {"unknown",
                 "The " + collector.name + " collector could not complete: " + limitation->message,
                 Json()});
    } else {
        readings = collector.collect(ScanContext{machine, run.library, now});
    }
    Json signals = Json::array();
    for (std::size_t s = 0; s < collector.signals.size(); ++s)
        signals.push_back(makeSignal(collector.signals[s], readings.at(s), collectedAt));

    Json result = Json::object();
    result["collector"] = collector.name;
    result["signals"] = signals;
    result["limitations"] = limitations;
    writeDocument(run.out, result, faults);
    return 0;
}

} // namespace telvora::sim
