#pragma once

#include <string>
#include <string_view>

namespace telvora::text {

// NFKD, combining marks U+0300..U+036F dropped, lower-cased, every run of characters other
// than a-z and 0-9 turned into one space, trimmed: "Café ﬁn ① Ｘ²—test" -> "cafe fin 1 x2 test".
std::string normalizedText(std::string_view text);

} // namespace telvora::text
