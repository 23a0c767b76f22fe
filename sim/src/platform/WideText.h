#pragma once

#include <string>
#include <string_view>

namespace telvora::sim {

// Windows system calls take UTF-16; everything inside the simulator is UTF-8. Invalid input
// becomes U+FFFD rather than failing: these are names and messages, not data to round-trip.
std::wstring wideFromUtf8(std::string_view text);
std::string utf8FromWide(std::wstring_view text);

} // namespace telvora::sim
