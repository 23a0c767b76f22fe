/*
 * Answers a single-collector command: the name selects the collector, the optional target names
 * the computer, and the handler waits until the script run has ended.
 */
#include "../collectors/SingleCollector.h"
#include "CommandHandlers.h"

namespace telvora::host {

CommandOutcome runSingleCollectorCommand(std::string_view command, HostServices& services,
                                         const CommandArguments& arguments) {
    const SingleCollector* collector = findSingleCollector(command);
    if (collector == nullptr) return Failure{"Unknown command: " + std::string(command)};
    auto target = arguments.optionalString("targetComputerName");
    if (!target) return Failure{target.error()};
    auto output = runSingleCollector(*collector, services.runtime(), *target);
    if (!output) return Failure{output.error()};
    // The output becomes one JSON string; it is not parsed here.
    return nlohmann::ordered_json(std::move(*output));
}

} // namespace telvora::host
