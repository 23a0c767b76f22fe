#pragma once

#include <string>
#include <string_view>

namespace telvora::host {

// "file:///" + the path (without a POSIX root slash) with "\" as "/", and only "%", " " and "#"
// escaped (in that order).
std::string fileUrlOf(std::string_view pathText);

} // namespace telvora::host
