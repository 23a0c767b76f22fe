#pragma once

#include "PathText.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace telvora::host {

// Windows speaks UTF-16 at every system call; the host keeps UTF-8 everywhere else.

// Invalid sequences become U+FFFD.
std::wstring wideFromUtf8(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string utf8FromWide(std::wstring_view text);
// Nothing when the text holds an unpaired surrogate.
std::optional<std::string> exactUtf8FromWide(std::wstring_view text);

} // namespace telvora::host
