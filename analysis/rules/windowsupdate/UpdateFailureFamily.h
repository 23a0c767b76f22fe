#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace telvora::rules {

// The first "0x" (lower-case x) followed by eight hexadecimal digits, upper-cased whole
// ("0x800f081f" -> "0X800F081F"); further digits are ignored.
std::optional<std::string> extractUpdateErrorCode(std::string_view message);

enum class UpdateFailureFamily {
    servicing,
    storage,
    service,
    applicationBusy,
    updateAgent,
    generic
};

UpdateFailureFamily updateFailureFamily(const std::optional<std::string>& code);
std::string_view updateFailureFamilyName(UpdateFailureFamily family);
// Empty for the generic family, which has no tag.
std::string_view updateFailureFamilyTag(UpdateFailureFamily family);
std::string updateFailureProbableCause(UpdateFailureFamily family,
                                       const std::optional<std::string>& code);
std::string_view updateFailureRecommendedAction(UpdateFailureFamily family);

} // namespace telvora::rules
