#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace telvora::rules {

// The service named by a Service Control Manager message, French or English, or nothing.
// Searches ignore ASCII letter case and never cross a line break:
//   1. "service", blanks, the name, then " n’a", " n'a" or " ne "   (French);
//   2. "service", blanks, the name, then " did " or " was "         (English, name after);
//   3. "the {name} service", the name running from the nearest word "the" before " service":
//      one to eight words, without a full stop;
//   4. "service", blanks, the name, then a full stop, a French ending, or the end of the text.
std::optional<std::string> extractServiceName(std::string_view message);

} // namespace telvora::rules
