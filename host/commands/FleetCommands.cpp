/*
 * Handles the fleet commands: listings and imports go to the store, scan runs to the fleet scan
 * registry. Arguments are read before a service is asked for, so a wrong one is reported without
 * opening the store. jsonOrFailure then turns the service's outcome into the command's result.
 */
#include "../fleet/ScanFileImport.h"
#include "CommandHandlers.h"

namespace telvora::host {
namespace {

// Takes the outcome by value so that its content can be moved into the JSON; T must be a type
// ordered_json can be built from.
template <class T> CommandOutcome jsonOrFailure(Result<T> outcome) {
    if (!outcome) return Failure{outcome.error()};
    return nlohmann::ordered_json(std::move(*outcome));
}

} // namespace

CommandOutcome listFleet(HostServices& services, const CommandArguments&) {
    auto store = services.store();
    if (!store) return Failure{store.error()};
    return jsonOrFailure((*store)->listFleet());
}

CommandOutcome listFleetProblems(HostServices& services, const CommandArguments&) {
    auto store = services.store();
    if (!store) return Failure{store.error()};
    return jsonOrFailure((*store)->listFleetProblems());
}

CommandOutcome startFleetScan(HostServices& services, const CommandArguments& arguments) {
    auto targets = arguments.requiredStringList("targets");
    if (!targets) return Failure{targets.error()};
    // A missing or null "parallel" becomes the default. This handler checks neither its range nor
    // whether the target list is empty; start receives both as given.
    auto parallel = arguments.optionalInteger("parallel", fleetParallelDefault);
    if (!parallel) return Failure{parallel.error()};
    return jsonOrFailure(services.fleetScans().start(*targets, *parallel));
}

CommandOutcome getFleetScan(HostServices& services, const CommandArguments& arguments) {
    auto id = arguments.requiredString("fleetScanId");
    if (!id) return Failure{id.error()};
    return jsonOrFailure(services.fleetScans().status(*id));
}

CommandOutcome stopFleetScan(HostServices& services, const CommandArguments& arguments) {
    auto id = arguments.requiredString("fleetScanId");
    if (!id) return Failure{id.error()};
    return jsonOrFailure(services.fleetScans().stop(*id));
}

CommandOutcome importScanFile(HostServices& services, const CommandArguments& arguments) {
    auto fileName = arguments.requiredString("fileName");
    if (!fileName) return Failure{fileName.error()};
    auto text = arguments.requiredString("text");
    if (!text) return Failure{text.error()};
    auto store = services.store();
    if (!store) return Failure{store.error()};
    // Three arguments select the import function of this name, not the two-argument handler
    // itself. The first * opens the Result, the second follows the Store pointer inside it.
    return jsonOrFailure(host::importScanFile(*fileName, *text, **store));
}

} // namespace telvora::host
