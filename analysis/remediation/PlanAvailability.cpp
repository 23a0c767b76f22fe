#include "remediation/PlanAvailability.h"

namespace telvora::remediation {

namespace {

constexpr std::string_view unsupportedReason =
    "This remediation is not supported by the current Telvora Vuze version.";

} // namespace

// An availability word this version does not know is treated as "unsupported": the plan
// cannot run, so it sorts last and says why.
int availabilityRank(std::string_view availability) {
    if (availability == "available") return 1;
    if (availability == "planned") return 2;
    if (availability == "manual_only") return 3;
    return 4;
}

std::optional<std::string> reasonUnavailable(std::string_view availability) {
    if (availability == "available") return std::nullopt;
    if (availability == "planned")
        return "The remediation is defined but execution is not enabled yet.";
    if (availability == "manual_only") return "This remediation requires guided manual execution.";
    return std::string(unsupportedReason);
}

} // namespace telvora::remediation
