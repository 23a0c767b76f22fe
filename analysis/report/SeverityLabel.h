#pragma once

#include <string>
#include <string_view>

namespace telvora::report {

// The severity pill's text: English capitalises the word; French names the four it knows and
// calls anything else "Information".
std::string severityLabel(std::string_view severity, bool french);

} // namespace telvora::report
