/*
 * Starts scan jobs and reports on them through the scan registry: a start returns the job id, and
 * the status and result commands take it back as "jobId".
 */
#include "CommandHandlers.h"

namespace telvora::host {

CommandOutcome startTelvoraScan(HostServices& services, const CommandArguments& arguments) {
    // Absent and null both give an empty optional, which goes on to start; a number or other type
    // is refused.
    auto target = arguments.optionalString("targetComputerName");
    if (!target) return Failure{target.error()};
    auto jobId = services.scans().start(*target);
    if (!jobId) return Failure{jobId.error()};
    return nlohmann::ordered_json(*jobId);
}

CommandOutcome getTelvoraScanJob(HostServices& services, const CommandArguments& arguments) {
    auto jobId = arguments.requiredString("jobId");
    if (!jobId) return Failure{jobId.error()};
    return services.scans().status(*jobId);
}

CommandOutcome getTelvoraScanResult(HostServices& services, const CommandArguments& arguments) {
    auto jobId = arguments.requiredString("jobId");
    if (!jobId) return Failure{jobId.error()};
    auto payload = services.scans().result(*jobId);
    if (!payload) return Failure{payload.error()};
    // The payload is local to this call, so it is moved into the JSON.
    return nlohmann::ordered_json(std::move(*payload));
}

} // namespace telvora::host
