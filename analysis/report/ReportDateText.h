#pragma once

#include <string>
#include <string_view>

namespace telvora::report {

// An ISO date-time as a medium date and a short time in the local zone ("en-US" or "fr-FR");
// any other text unchanged.
std::string reportDateText(std::string_view isoText, bool french);

} // namespace telvora::report
