/*
 * Turns the remediation commands into calls on the remediation registry. A start yields a job id,
 * which the status and result commands take back; findActiveRemediationJob searches by remediation
 * and target instead. Arguments are checked before the registry is touched, and the first wrong
 * one decides the error text.
 */
#include "CommandHandlers.h"

namespace telvora::host {

CommandOutcome startRemediationJob(HostServices& services, const CommandArguments& arguments) {
    auto remediationId = arguments.requiredString("remediationId");
    if (!remediationId) return Failure{remediationId.error()};
    // dryRun and confirmed have no default: a missing or null flag refuses the start instead of
    // being taken as false.
    auto dryRun = arguments.requiredBoolean("dryRun");
    if (!dryRun) return Failure{dryRun.error()};
    auto confirmed = arguments.requiredBoolean("confirmed");
    if (!confirmed) return Failure{confirmed.error()};
    auto target = arguments.optionalString("targetComputerName");
    if (!target) return Failure{target.error()};
    // This handler applies no rule linking the two flags; start receives both as given, and an
    // empty optional when no target was named.
    auto jobId = services.remediations().start(*remediationId, *dryRun, *confirmed, *target);
    if (!jobId) return Failure{jobId.error()};
    return nlohmann::ordered_json(*jobId);
}

CommandOutcome getRemediationJob(HostServices& services, const CommandArguments& arguments) {
    auto jobId = arguments.requiredString("jobId");
    if (!jobId) return Failure{jobId.error()};
    return services.remediations().status(*jobId);
}

CommandOutcome getRemediationResult(HostServices& services, const CommandArguments& arguments) {
    auto jobId = arguments.requiredString("jobId");
    if (!jobId) return Failure{jobId.error()};
    auto output = services.remediations().result(*jobId);
    if (!output) return Failure{output.error()};
    return nlohmann::ordered_json(std::move(*output));
}

CommandOutcome findActiveRemediationJob(HostServices& services, const CommandArguments& arguments) {
    auto remediationId = arguments.requiredString("remediationId");
    if (!remediationId) return Failure{remediationId.error()};
    auto target = arguments.optionalString("targetComputerName");
    if (!target) return Failure{target.error()};
    // Needs no wrapping, since what findActive returns already converts to CommandOutcome.
    return services.remediations().findActive(*remediationId, *target);
}

} // namespace telvora::host
