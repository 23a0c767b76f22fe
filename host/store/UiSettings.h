#pragma once

#include "../platform/Result.h"
#include "ScanHistoryEntry.h"
#include "StoreEntries.h"

#include <string>

namespace telvora::host {

inline constexpr std::string_view themeSettingKey = "telvora.theme";
inline constexpr std::string_view localeSettingKey = "telvora.locale";
inline constexpr std::size_t uiSettingMaxCharacters = 64;

// {"theme": text or null, "locale": text or null}, as stored.
StoreJson readUiSettings(StoreEntries& entries);

// The error text when the key is not one of the two settings or the value is not short
// text; nothing when the pair may be stored.
std::optional<std::string> uiSettingProblem(std::string_view key, const StoreJson& value);

} // namespace telvora::host
