#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace telvora::host {

// What a remediation script reports in its progress file.
struct RemediationProgress {
    std::string phase;
    std::string message;
    std::optional<std::uint64_t> percent;
    std::optional<std::uint8_t> stepIndex;
    std::optional<std::uint8_t> stepTotal;
};

// Nothing when the text is not JSON; otherwise the progress, defaults filled in.
std::optional<RemediationProgress> parseRemediationProgress(std::string_view text);

} // namespace telvora::host
