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

bool isLineBreak(char32_t c) {
    return c == 0x0A || c == 0x0D || c == 0x2028 || c == 0x2029;
}

// The white space of a script's trim and \s.
bool isWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

char foldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool matchesAt(std::string_view s, std::size_t i, std::string_view pattern) {
    if (i + pattern.size() > s.size()) return false;
    for (std::size_t k = 0; k < pattern.size(); ++k)
        if (foldAscii(s[i + k]) != foldAscii(pattern[k])) return false;
    return true;
}

std::size_t findFrom(std::string_view s, std::string_view pattern, std::size_t from) {
    for (std::size_t i = from; i + pattern.size() <= s.size(); ++i)
        if (matchesAt(s, i, pattern)) return i;
    return std::string_view::npos;
}

struct Endings {
    std::initializer_list<std::string_view> phrases;
    bool fullStopOrEnd = false;
};

// "service", at least one blank, then the shortest run up to the first ending on the same line.
std::optional<std::string> nameAfterService(std::string_view message, const Endings& endings) {
    constexpr std::string_view word = "service";
    std::size_t resumeAt = 0;
    for (std::size_t at = findFrom(message, word, 0); at != std::string_view::npos;
         at = findFrom(message, word, std::max(at + 1, resumeAt))) {
        std::size_t start = at + word.size();
        std::size_t blanks = 0;
        while (start < message.size()) {
            CodePoint c = decodeAt(message, start);
            if (!isWhiteSpace(c.value)) break;
            start += c.length;
            ++blanks;
        }
        if (blanks == 0) continue;
        std::optional<std::size_t> end;
        for (std::size_t i = start;;) {
            if (i >= message.size()) {
                if (endings.fullStopOrEnd) end = i;
                break;
            }
            if (endings.fullStopOrEnd && message[i] == '.') {
                end = i;
                break;
            }
            bool ends = false;
            for (std::string_view phrase : endings.phrases)
                ends = ends || matchesAt(message, i, phrase);
            if (ends) {
                end = i;
                break;
            }
            CodePoint c = decodeAt(message, i);
            if (isLineBreak(c.value)) {
                resumeAt = i;
                break;
            }
            i += c.length;
        }
        // No ending before this line break means none for any later "service" before it.
        if (!end && resumeAt <= start) return std::nullopt;
        if (!end) continue;
        std::string_view name = text::trimText(message.substr(start, *end - start));
        if (!name.empty()) return std::string(name);
    }
    return std::nullopt;
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// "the {name} service", the name one run without blanks or full stops.
std::optional<std::string> nameBeforeService(std::string_view message) {
    constexpr std::string_view article = "the ";
    constexpr std::string_view word = " service";
    for (std::size_t at = findFrom(message, article, 0); at != std::string_view::npos;
         at = findFrom(message, article, at + 1)) {
        // "the" must be a word of its own, not the end of a longer one.
        if (at > 0 &&
            (isAsciiLetter(message[at - 1]) || static_cast<unsigned char>(message[at - 1]) >= 0x80))
            continue;
        std::size_t start = at + article.size();
        std::size_t end = start;
        while (end < message.size()) {
            CodePoint c = decodeAt(message, end);
            if (isWhiteSpace(c.value) || c.value == '.') break;
            end += c.length;
        }
        if (end > start && matchesAt(message, end, word))
            return std::string(message.substr(start, end - start));
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> extractServiceName(std::string_view message) {
    if (auto name = nameAfterService(message, {{" n’a", " n'a", " ne "}})) return name;
    if (auto name = nameAfterService(message, {{" did ", " was "}})) return name;
    if (auto name = nameBeforeService(message)) return name;
    return nameAfterService(message, {{" n’a", " n'a", " ne "}, true});
}

} // namespace telvora::rules
