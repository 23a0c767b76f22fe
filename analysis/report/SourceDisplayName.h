#pragma once

#include <string>
#include <string_view>

namespace telvora::report {

// How a signal source is named to a reader of the report.
std::string sourceDisplayName(std::string_view source, bool french);

} // namespace telvora::report
