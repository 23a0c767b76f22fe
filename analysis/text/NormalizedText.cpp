#include "text/NormalizedText.h"

#include "text/TextServices.h"

namespace telvora::text {

namespace {

bool isAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// U+0300..U+036F is CC 80..CD AF in UTF-8.
bool isCombiningMarkAt(std::string_view text, std::size_t i) {
    if (i + 1 >= text.size()) return false;
    const auto lead = static_cast<unsigned char>(text[i]);
    const auto next = static_cast<unsigned char>(text[i + 1]);
    return (lead == 0xCC && next >= 0x80 && next <= 0xBF) ||
           (lead == 0xCD && next >= 0x80 && next <= 0xAF);
}

} // namespace

std::string normalizedText(std::string_view text) {
    // ASCII is its own NFKD; only other text crosses to the platform.
    const std::string decomposed = isAscii(text) ? std::string(text) : services::nfkd(text);
    std::string out;
    out.reserve(decomposed.size());
    bool separator = false;
    for (std::size_t i = 0; i < decomposed.size(); ++i) {
        char c = decomposed[i];
        if (isCombiningMarkAt(decomposed, i)) {
            ++i; // dropped without leaving a separator: "Café" -> "cafe"
            continue;
        }
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            if (separator && !out.empty()) out.push_back(' ');
            separator = false;
            out.push_back(c);
        } else {
            // Every byte of any other character, ASCII or not, is part of a separator run.
            separator = true;
        }
    }
    return out;
}

} // namespace telvora::text
