#pragma once

#include <string>
#include <string_view>

namespace telvora::report {

// The text with its first character in upper case, for ASCII and Latin-1 letters ("ß" gives
// "SS"); a first character beyond Latin-1 is left as it is.
std::string upperFirstLetter(std::string_view text);

} // namespace telvora::report
