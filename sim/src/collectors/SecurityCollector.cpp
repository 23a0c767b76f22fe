/*
 * Reports the Defender section with a computed signature age. Protection that is off is critical
 * and outranks old signatures, which give a warning.
 */
#include "collectors/Collectors.h"

#include <cmath>

namespace telvora::sim {

std::vector<Reading> collectSecurity(const ScanContext& context) {
    const Json& raw = context.rawSection("defender");
    Json data = context.section("defender");
    const double age = relativeAgeDays(raw.value("antivirusSignatureLastUpdated", Json()));
    // Rounded down for display, while the test below uses the exact age: 6.9 days shows as 6 and
    // stays ok. A negative age shows as 0.
    data["antivirusSignatureAgeDays"] = age < 0 ? 0 : std::floor(age);

    // A missing flag counts as switched on.
    const bool off = data.value("enabled", true) == false;
    const bool realTimeOff = data.value("realTimeProtectionEnabled", true) == false;
    if (off || realTimeOff)
        return {{"critical", "Microsoft Defender antivirus or real-time protection is turned off.",
                 data}};
    if (age >= 7)
        return {{"warning", "Microsoft Defender signatures are more than a week old.", data}};
    return {{"ok", "Microsoft Defender protection is on and signatures are current.", data}};
}

} // namespace telvora::sim
