/*
 * Reads the two stored interface settings into one JSON object, and judges a proposed key and
 * value without storing anything, so a caller has to ask uiSettingProblem before it writes.
 */
#include "UiSettings.h"

namespace telvora::host {
namespace {

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx): "é" is the bytes C3 A9, and
// only C3 counts, giving 1.
std::size_t characterCount(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

StoreJson textOrNull(const std::optional<std::string>& stored) {
    return stored ? StoreJson(*stored) : StoreJson(nullptr);
}

} // namespace

StoreJson readUiSettings(StoreEntries& entries) {
    return StoreJson{{"theme", textOrNull(entries.read(themeSettingKey))},
                     {"locale", textOrNull(entries.read(localeSettingKey))}};
}

std::optional<std::string> uiSettingProblem(std::string_view key, const StoreJson& value) {
    if (key != themeSettingKey && key != localeSettingKey)
        return "Only the settings \"telvora.theme\" and \"telvora.locale\" can be stored, not \"" +
               std::string(key) + "\"";
    // The type test comes first, since the text can only be taken from a string value.
    if (!value.is_string() || characterCount(value.get<std::string>()) > uiSettingMaxCharacters)
        return "The value of the setting " + std::string(key) + " must be text of at most " +
               std::to_string(uiSettingMaxCharacters) + " characters.";
    return std::nullopt;
}

} // namespace telvora::host
