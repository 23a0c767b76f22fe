#pragma once

#include <optional>
#include <string_view>

namespace telvora::host {

// The only remediations that can run: id (exact, case-sensitive) to script file in the
// remediations folder.
std::optional<std::string_view> remediationScriptFor(std::string_view remediationId);

} // namespace telvora::host
