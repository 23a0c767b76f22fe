/*
 * Folds ASCII case and trims blanks without consulting the locale, so bytes outside the English
 * letters, such as those of UTF-8 sequences, pass through the case functions unchanged.
 */
#pragma once

#include <string>

namespace telvora::sim {

// Windows compares computer and service names without regard to ASCII case.
inline std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

inline std::string upperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

inline std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text made up of blanks alone, or no text, gives an empty string.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace telvora::sim
