/*
 * Maps a remediation id to its script through a fixed table; an id without an entry yields
 * nothing, and the job that asked for it fails.
 */
#include "RemediationScripts.h"

#include <array>
#include <utility>

namespace telvora::host {

std::optional<std::string_view> remediationScriptFor(std::string_view remediationId) {
    // Static storage keeps the returned view valid after the call. The array size must grow with a
    // new entry.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> scripts{{
        {"servicing.sfcScannow", "repairSystemFiles.ps1"},
        {"componentStore.restoreHealth", "restoreComponentStore.ps1"},
        {"storage.cleanupTemporaryFiles", "cleanupTemporaryFiles.ps1"},
        {"windowsUpdate.resetComponents", "resetWindowsUpdateComponents.ps1"},
        {"services.restoreCriticalDefaults", "restoreCriticalServices.ps1"},
    }};
    for (const auto& [id, file] : scripts) {
        if (id == remediationId) return file;
    }
    return std::nullopt;
}

} // namespace telvora::host
