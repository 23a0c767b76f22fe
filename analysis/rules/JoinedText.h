#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace telvora::rules {

std::string joinTexts(const std::vector<std::string>& parts, std::string_view separator);

// The text itself, or the fallback when it is absent or empty ("X or Y" in the rule tables).
std::string textOr(const std::optional<std::string>& text, std::string_view fallback);

} // namespace telvora::rules
