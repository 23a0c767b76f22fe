#pragma once

#include <string>
#include <string_view>

namespace telvora::report {

// "&", "<", ">", the double quote and the apostrophe as entities; nothing else is touched.
std::string escapeHtml(std::string_view text);
void appendEscaped(std::string& out, std::string_view text);

} // namespace telvora::report
