#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace telvora::shell {

// The three entry pages carry the stored theme from their first paint.
bool isEntryPage(std::string_view assetPath);

// The page with the root element's theme attributes set from the stored preference (any
// value but "light", "dark" or "system" counts as "light"); nothing when the page has no
// such attributes or already shows that theme.
std::optional<std::string> withStoredTheme(std::string_view page,
                                           const std::optional<std::string>& storedTheme);

} // namespace telvora::shell
