#pragma once

#include <string>
#include <string_view>

namespace telvora::host {

// Whether a computer name means this computer: blank, "localhost", "127.0.0.1", "::1",
// the computer's own name or "{name}.{dns domain}", in any ASCII case, trailing dots ignored.
bool isLocalTarget(std::string_view name, const std::string& computerName,
                   const std::string& dnsDomain);

// The same test against this machine's names.
bool isLocalTarget(std::string_view name);

bool equalsIgnoringAsciiCase(std::string_view left, std::string_view right);

} // namespace telvora::host
