/*
 * Decides whether a typed computer name means this machine: blank text, "." and "localhost" in any
 * ASCII case do, and other names become remote targets, trimmed.
 */
#include "payload/ScanPayload.h"

#include "text/TextCase.h"

namespace telvora::payload {

model::ScanTarget localScanTarget() {
    return {"local", "localhost"};
}

model::ScanTarget resolveScanTarget(std::string_view typedName) {
    std::string_view name = text::trimText(typedName);
    if (name.empty() || name == "." || text::equalsIgnoringAsciiCase(name, "localhost"))
        return localScanTarget();
    return {"remote", std::string(name)};
}

} // namespace telvora::payload
