#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace telvora::remediation {

// Where a plan of this availability sorts: available first, unsupported last.
int availabilityRank(std::string_view availability);

// The words shown when a plan of this availability cannot run; nothing when it can.
std::optional<std::string> reasonUnavailable(std::string_view availability);

// The reason of a plan whose remediation id no definition carries.
inline constexpr std::string_view noDefinitionReason =
    "No remediation definition is registered for this identifier.";

} // namespace telvora::remediation
