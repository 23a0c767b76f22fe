#include "rules/eventlog/ServiceNameExtraction.h"

#include "text/TextCase.h"

#include <algorithm>
#include <initializer_list>

namespace telvora::rules {

namespace {

struct CodePoint {
    char32_t value;
    std::size_t length;
};

CodePoint decodeAt(std::string_view s, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    std::size_t length = lead < 0x80    ? 1
                         : lead >= 0xF0 ? 4
                         : lead >= 0xE0 ? 3
                         : lead >= 0xC0 ? 2
                                        : 1;
    if (i + length > s.size()) return {0xFFFD, 1};
    if (length == 1) return {lead < 0x80 ? char32_t(lead) : char32_t(0xFFFD), 1};
    char32_t value = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return {0xFFFD, 1};
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    return {value, length};
}

// The white space of a script's trim and \s.
bool isWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// The message with ASCII letters lower-cased: byte for byte the same length, so positions found
// in it are positions in the message, and the searches can use the library's fast find.
std::string foldAscii(std::string_view s) {
    std::string folded(s);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// A plain loop: messages are short and the patterns a few bytes, where the library's find
// spends more on calls than on comparing.
std::size_t findIn(std::string_view s, std::string_view pattern, std::size_t from) {
    if (pattern.empty() || pattern.size() > s.size()) return std::string_view::npos;
    const std::size_t last = s.size() - pattern.size();
    for (std::size_t i = from; i <= last; ++i) {
        if (s[i] != pattern[0]) continue;
        std::size_t k = 1;
        while (k < pattern.size() && s[i + k] == pattern[k])
            ++k;
        if (k == pattern.size()) return i;
    }
    return std::string_view::npos;
}

struct Message {
    std::string_view text;
    std::string_view folded;
};

// The first of "\n", "\r", U+2028 or U+2029 from `from`. Every such byte sequence starts a
// code point, so this is where a walk by code points would first meet one.
std::size_t nextLineBreak(std::string_view s, std::size_t from) {
    for (std::size_t i = from; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\n' || c == '\r') return i;
        if (c == '\xE2' && i + 2 < s.size() && s[i + 1] == '\x80' &&
            (s[i + 2] == '\xA8' || s[i + 2] == '\xA9'))
            return i;
    }
    return std::string_view::npos;
}

struct Endings {
    std::initializer_list<std::string_view> phrases;
    bool fullStopOrEnd = false;
};

// "service", at least one blank, then the shortest run up to the first ending on the same line.
// Endings start with a blank or are a full stop, so the first one found is the first one a walk
// by code points would meet.
std::optional<std::string> nameAfterService(const Message& message, const Endings& endings) {
    constexpr std::string_view word = "service";
    const std::string_view text = message.text;
    std::size_t resumeAt = 0;
    for (std::size_t at = findIn(message.folded, word, 0); at != std::string_view::npos;
         at = findIn(message.folded, word, std::max(at + 1, resumeAt))) {
        std::size_t start = at + word.size();
        std::size_t blanks = 0;
        while (start < text.size()) {
            CodePoint c = decodeAt(text, start);
            if (!isWhiteSpace(c.value)) break;
            start += c.length;
            ++blanks;
        }
        if (blanks == 0) continue;
        // Endings are searched on this line only.
        const std::size_t lineBreak = nextLineBreak(text, start);
        const std::string_view line = message.folded.substr(0, lineBreak);
        std::size_t end = std::string_view::npos;
        for (std::string_view phrase : endings.phrases)
            end = std::min(end, findIn(line, phrase, start));
        if (endings.fullStopOrEnd) end = std::min(end, line.find('.', start));
        if (end == std::string_view::npos) {
            if (lineBreak != std::string_view::npos) {
                resumeAt = lineBreak;
                continue;
            }
            // No ending before the end means none for any later "service" either.
            if (!endings.fullStopOrEnd) return std::nullopt;
            end = text.size();
        }
        std::string_view name = text::trimText(text.substr(start, end - start));
        if (!name.empty()) return std::string(name);
    }
    return std::nullopt;
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isLineBreak(char32_t c) {
    return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029;
}

// Display names such as "Background Intelligent Transfer" run to a few words; a longer run is a
// sentence, not a name.
constexpr std::size_t maxNameWords = 8;

// The name between `from` (just after a word "the") and `to` (the blank before "service"): at
// most eight words, no full stop, on one line. Stops at the first thing that rules it out, so
// the walk never goes further than nine words from `from`.
std::optional<std::string_view> nameBetween(std::string_view text, std::size_t from,
                                            std::size_t to) {
    std::size_t words = 0;
    bool inWord = false;
    for (std::size_t i = from; i < to;) {
        const CodePoint c = decodeAt(text, i);
        if (c.value == '.' || isLineBreak(c.value)) return std::nullopt;
        const bool blank = isWhiteSpace(c.value);
        if (!blank && !inWord && ++words > maxNameWords) return std::nullopt;
        inWord = !blank;
        i += c.length;
    }
    if (words == 0) return std::nullopt;
    return text::trimText(text.substr(from, to - from));
}

// "the {name} service": the name runs from the nearest word "the" before " service".
std::optional<std::string> nameBeforeService(const Message& message) {
    constexpr std::string_view article = "the";
    constexpr std::string_view word = " service";
    const std::string_view text = message.text;
    auto isWordThe = [&](std::size_t at) {
        if (at > 0 &&
            (isAsciiLetter(text[at - 1]) || static_cast<unsigned char>(text[at - 1]) >= 0x80))
            return false;
        const std::size_t after = at + article.size();
        return after < text.size() && isWhiteSpace(decodeAt(text, after).value);
    };
    std::size_t nextThe = findIn(message.folded, article, 0);
    std::size_t nearestThe = std::string_view::npos;
    std::size_t ruledOut = std::string_view::npos; // a "the" whose name already failed
    for (std::size_t at = findIn(message.folded, word, 0); at != std::string_view::npos;
         at = findIn(message.folded, word, at + 1)) {
        while (nextThe != std::string_view::npos && nextThe + article.size() <= at) {
            if (isWordThe(nextThe)) nearestThe = nextThe;
            nextThe = findIn(message.folded, article, nextThe + 1);
        }
        // A name that failed only grows for a later " service" after the same "the".
        if (nearestThe == std::string_view::npos || nearestThe == ruledOut) continue;
        const std::size_t from = nearestThe + article.size();
        // Nothing but blanks yet: a later " service" may still close a name.
        if (text::trimText(text.substr(from, at - from)).empty()) continue;
        if (auto name = nameBetween(text, from, at)) return std::string(*name);
        ruledOut = nearestThe;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> extractServiceName(std::string_view text) {
    const std::string folded = foldAscii(text);
    const Message message{text, folded};
    if (auto name = nameAfterService(message, {{" n’a", " n'a", " ne "}})) return name;
    if (auto name = nameAfterService(message, {{" did ", " was "}})) return name;
    if (auto name = nameBeforeService(message)) return name;
    return nameAfterService(message, {{" n’a", " n'a", " ne "}, true});
}

} // namespace telvora::rules
