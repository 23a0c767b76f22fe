/*
 * Extracts an error code from an event message, assigns it to a failure family and supplies the
 * texts for that family. The steps share one spelling: extraction returns the code in upper case,
 * and classification compares against upper-case literals. A code that is absent or unrecognised
 * ends up in the generic family, for which each text function has an answer.
 */
#include "rules/windowsupdate/UpdateFailureFamily.h"

#include "text/TextCase.h"

namespace telvora::rules {

namespace {

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

std::optional<std::string> extractUpdateErrorCode(std::string_view message) {
    constexpr std::size_t digits = 8;
    // The bound is written as a sum because size() is unsigned: subtracting 10 from a shorter
    // length would wrap around. A message of fewer than ten characters simply skips the loop.
    for (std::size_t i = 0; i + 2 + digits <= message.size(); ++i) {
        if (message[i] != '0' || message[i + 1] != 'x') continue;
        bool hex = true;
        // Stops at the first character that is not a hex digit, and the outer scan then moves on.
        // In "0x12 0x80070070" the first candidate fails at the space and the second is returned.
        for (std::size_t k = 0; k < digits && hex; ++k)
            hex = isHexDigit(message[i + 2 + k]);
        if (hex) return text::upperAscii(message.substr(i, 2 + digits));
    }
    return std::nullopt;
}

// The comparison is case-sensitive and expects the form returned by extractUpdateErrorCode,
// including the capital X. A code such as "0x80070070" passed in directly would be classed as
// generic.
UpdateFailureFamily updateFailureFamily(const std::optional<std::string>& code) {
    if (!code) return UpdateFailureFamily::generic;
    const std::string& c = *code;
    if (c == "0X800F081F" || c == "0X800F0906" || c == "0X800F0831" || c == "0X800F0922")
        return UpdateFailureFamily::servicing;
    if (c == "0X80070070") return UpdateFailureFamily::storage;
    if (c == "0X80070422") return UpdateFailureFamily::service;
    if (c == "0X80073D02" || c == "0X80070020") return UpdateFailureFamily::applicationBusy;
    // Searching with rfind from position 0 matches only at the start, so this is a prefix test. It
    // covers a whole range of codes: 0X80240022, for instance, becomes updateAgent.
    if (c.rfind("0X8024", 0) == 0) return UpdateFailureFamily::updateAgent;
    return UpdateFailureFamily::generic;
}

std::string_view updateFailureFamilyName(UpdateFailureFamily family) {
    switch (family) {
    case UpdateFailureFamily::servicing:
        return "servicing";
    case UpdateFailureFamily::storage:
        return "storage";
    case UpdateFailureFamily::service:
        return "service";
    case UpdateFailureFamily::applicationBusy:
        return "applicationBusy";
    case UpdateFailureFamily::updateAgent:
        return "updateAgent";
    case UpdateFailureFamily::generic:
        return "generic";
    }
    // Reached only by a value outside the enumerators. Leaving out a default case lets compilers
    // warn when a new family is not handled above.
    return "generic";
}

std::string_view updateFailureFamilyTag(UpdateFailureFamily family) {
    switch (family) {
    case UpdateFailureFamily::servicing:
        return "windows-update-servicing-failure";
    case UpdateFailureFamily::storage:
        return "windows-update-storage-failure";
    case UpdateFailureFamily::service:
        return "windows-update-service-failure";
    case UpdateFailureFamily::applicationBusy:
        return "windows-update-application-busy";
    case UpdateFailureFamily::updateAgent:
        return "windows-update-agent-failure";
    case UpdateFailureFamily::generic:
        return "";
    }
    return "";
}

// Returns an owned string, unlike its neighbours, because the generic text has the code built into
// it and cannot be a view of a literal.
std::string updateFailureProbableCause(UpdateFailureFamily family,
                                       const std::optional<std::string>& code) {
    switch (family) {
    case UpdateFailureFamily::servicing:
        return "The repeated error pattern points to the Windows servicing stack, Component "
               "Store, or repair source rather than a simple transient download failure.";
    case UpdateFailureFamily::storage:
        return "Windows Update is repeatedly failing with an error associated with insufficient "
               "disk space.";
    case UpdateFailureFamily::service:
        return "A Windows Update service or dependency may be disabled or unavailable.";
    case UpdateFailureFamily::applicationBusy:
        return "Windows is repeatedly attempting to replace files or application packages that "
               "are currently in use.";
    case UpdateFailureFamily::updateAgent:
        return "The Windows Update client repeatedly reports an update-agent or update-metadata "
               "failure.";
    case UpdateFailureFamily::generic:
        // Leaves the switch so that the wording can depend on the code. A code without a known
        // family is quoted in the text, while a missing one gives the plain sentence.
        break;
    }
    if (code)
        return "Windows repeatedly failed to install updates with dominant error " + *code + ".";
    return "Windows repeatedly failed to complete one or more update installations.";
}

// The views point at string literals, so they stay valid for the whole program. A text assembled
// at run time would need a different return type.
std::string_view updateFailureRecommendedAction(UpdateFailureFamily family) {
    switch (family) {
    case UpdateFailureFamily::servicing:
        return "Check DISM, CBS, and SFC evidence first. Repair the Component Store before "
               "resetting Windows Update components when corruption is confirmed.";
    case UpdateFailureFamily::storage:
        return "Free space on the system drive, then retry Windows Update and validate the result.";
    case UpdateFailureFamily::service:
        return "Check Windows Update service dependencies and restore supported startup settings "
               "before retrying updates.";
    case UpdateFailureFamily::applicationBusy:
        return "Close affected applications or restart the PC, then retry Windows Update.";
    case UpdateFailureFamily::updateAgent:
        return "Review Windows Update client state and cache health. Reset update components "
               "only if no stronger servicing or service root cause is present.";
    case UpdateFailureFamily::generic:
        break;
    }
    // Serves the generic family, where no specific cause is known, and so advises looking at the
    // error before any repair.
    return "Review the dominant Windows Update error and correlated Telvora findings before "
           "choosing a remediation.";
}

} // namespace telvora::rules
