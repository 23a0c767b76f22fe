/*
 * Turns a requested report name into one plain file name, and derives the name of the HTML source
 * that goes with a PDF. Normalising runs in a fixed order: replace, collapse dashes, add the
 * suffix, trim the ends.
 */
#include "ReportFileName.h"

#include "../platform/Utf8Text.h"

#include <cstdint>

namespace telvora::host {
namespace {

bool isKept(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_';
}

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    const auto tail = text.substr(text.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        if (lowerAscii(tail[i]) != lowerAscii(suffix[i])) return false;
    }
    return true;
}

} // namespace

std::string normaliseReportFileName(std::string_view name, std::string_view suffix) {
    // Character by character: each non-ASCII character (not each byte) becomes one "-".
    const std::string text = decodeUtf8Lossy(name);
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        // The lead byte gives the character's length: 0xC3 of "é" means 2 bytes, 0xE6 of "日" means
        // 3, and either adds a single dash. This relies on the decoded text being valid UTF-8.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        out += length == 1 && isKept(text[i]) ? text[i] : '-';
        i += length;
    }
    std::string collapsed;
    for (const char c : out) {
        if (c == '-' && !collapsed.empty() && collapsed.back() == '-') continue;
        collapsed += c;
    }
    if (!endsWithIgnoringCase(collapsed, suffix)) {
        for (const char c : suffix)
            collapsed += lowerAscii(c);
    }
    const auto first = collapsed.find_first_not_of('-');
    // Only a suffix without a non-dash character can lead here.
    if (first == std::string::npos) return {};
    const auto last = collapsed.find_last_not_of('-');
    return collapsed.substr(first, last - first + 1);
}

std::string pdfSourceFileName(std::string_view pdfName) {
    std::string_view stem = pdfName;
    // Case counts: "report.pdf.pdf" loses both endings, "report.PDF" keeps its own.
    while (stem.ends_with(".pdf"))
        stem.remove_suffix(4);
    return "." + std::string(stem) + ".source.html";
}

} // namespace telvora::host
