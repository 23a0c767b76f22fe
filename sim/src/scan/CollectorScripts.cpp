/*
 * Answers a single collector script by deriving the collector's name from the script path, opening
 * the target machine and printing one result document. A collector that cannot run still ends with
 * exit code 0: each of its signals becomes "unknown" and one limitation gives the reason. Only an
 * unmatched name or a simulated script failure leaves by exception, before anything is printed.
 */
#include "scan/CollectorScripts.h"

#include "collectors/Collectors.h"
#include "machine/Faults.h"
#include "machine/Pace.h"
#include "machine/SimFailure.h"
#include "scan/CollectorLimitation.h"
#include "scan/DocumentOutput.h"

#include <optional>

namespace telvora::sim {
int runCollectorScript(const ScriptRun& run) {
    // Routed here only as collectors/NAME.ps1 of a scan collector.
    const std::string& script = run.invocation.relativeScript;
    // sizeof counts the terminating null, hence the minus one: 11 for the folder and 4 for the
    // extension. For "collectors/event-log.ps1", 24 characters long, the name is the 24 - 11 - 4 =
    // 9 characters from position 11, "event-log".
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

    // One clock reading serves both the collector's relative times and the collectedAt stamp, so
    // the two agree.
    const Clock::time_point now = Clock::now();
    const std::string collectedAt = isoUtc(now);
    std::optional<Limitation> limitation;
    // Reachability is tested first, so an unreachable machine reports that even when the timeout
    // fault is also set.
    if (!machine.reachable)
        limitation = unreachableLimitation(machine.computerName);
    else if (faults.has("collector-timeout") &&
             faults.argument("collector-timeout", "event-log") == collector.name)
        limitation = timeoutLimitation();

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
    // Readings pair with signals by position. A collector that returns too few makes at() throw
    // instead of producing a shortened result.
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
