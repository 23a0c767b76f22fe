#pragma once

#include <string>
#include <string_view>

namespace telvora::report {

// A metric box: the label on a small upper-case line above the value in large type. The label
// is escaped here; the value is HTML already (a number, or text the caller escaped).
void appendMetricBox(std::string& out, std::string_view label, std::string_view valueHtml);

} // namespace telvora::report
