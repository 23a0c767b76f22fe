#pragma once

#include <string>
#include <string_view>

namespace telvora::host {

bool isValidUtf8(std::string_view bytes);

// Script and browser output: invalid sequences become U+FFFD, one per maximal invalid subpart.
std::string decodeUtf8Lossy(std::string_view bytes);

std::string trimWhiteSpace(std::string_view text);

} // namespace telvora::host
