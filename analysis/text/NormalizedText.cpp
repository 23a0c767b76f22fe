#include "text/NormalizedText.h"

#include "text/TextServices.h"

namespace telvora::text {

namespace {

// What U+00A0..U+00FF become after NFKD, accent removal and lower-casing (" " separates).
// French text stays on this side of the bridge; the tests check every entry against NFKD.
constexpr const char* kLatin1Folded[96] = {
    " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", "a", " ", " ",   " ",   " ",   " ",
    " ", " ", "2", "3", " ", " ", " ", " ", " ", "1", "o", " ", "1 4", "1 2", "3 4", " ",
    "a", "a", "a", "a", "a", "a", " ", "c", "e", "e", "e", "e", "i",   "i",   "i",   "i",
    " ", "n", "o", "o", "o", "o", "o", " ", " ", "u", "u", "u", "u",   "y",   " ",   " ",
    "a", "a", "a", "a", "a", "a", " ", "c", "e", "e", "e", "e", "i",   "i",   "i",   "i",
    " ", "n", "o", "o", "o", "o", "o", " ", " ", "u", "u", "u", "u",   "y",   " ",   "y"};

// Characters without a compatibility decomposition that French and English texts use often:
// plain separators.
bool isPlainPunctuation(char32_t c) {
    return c == 0x2013 || c == 0x2014 || c == 0x2018 || c == 0x2019 || c == 0x201C || c == 0x201D ||
           c == 0x2022 || c == 0x2192 || c == 0x0152 || c == 0x0153;
}

// Decodes one well-formed UTF-8 sequence; U+FFFD and one byte for anything else.
char32_t decodeAt(std::string_view text, std::size_t i, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[i]);
    length = 1;
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : (lead >= 0xE0 ? 2 : 1);
    if (lead < 0xC2 || lead > 0xF4 || i + static_cast<std::size_t>(extra) >= text.size())
        return 0xFFFD;
    char32_t c = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (next & 0x3F);
    }
    if ((extra == 2 && c < 0x800) || (extra == 3 && (c < 0x10000 || c > 0x10FFFF))) return 0xFFFD;
    length = static_cast<std::size_t>(extra) + 1;
    return c;
}

// Collects [a-z0-9] runs joined by single spaces.
class WordWriter {
public:
    explicit WordWriter(std::size_t capacity) : out_(capacity, '\0') {}
    void letter(char c) {
        if (separator_ && length_ > 0) out_[length_++] = ' ';
        separator_ = false;
        out_[length_++] = c;
    }
    void separator() { separator_ = true; }
    std::string take() {
        out_.resize(length_);
        return std::move(out_);
    }

private:
    // Written by index: appending byte by byte is slow in the WebAssembly build.
    std::string out_;
    std::size_t length_ = 0;
    bool separator_ = false;
};

bool isWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

void writeAscii(WordWriter& words, char c) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (isWordCharacter(c))
        words.letter(c);
    else
        words.separator();
}

// The one pass over decomposed text: marks U+0300..U+036F vanish, everything that is not an
// ASCII letter or digit separates.
std::string wordsOfDecomposed(std::string_view decomposed) {
    WordWriter words(decomposed.size());
    for (std::size_t i = 0; i < decomposed.size();) {
        std::size_t length = 0;
        const char32_t c = decodeAt(decomposed, i, length);
        i += length;
        if (c < 0x80)
            writeAscii(words, static_cast<char>(c));
        else if (c < 0x300 || c > 0x36F)
            words.separator();
    }
    return words.take();
}

// The same result without the platform's NFKD when every character is known here; nothing
// when one is not.
bool wordsOfKnownText(std::string_view text, std::string& result) {
    // A Latin-1 character folds to at most three bytes from two.
    WordWriter words(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 0;
        const char32_t c = decodeAt(text, i, length);
        i += length;
        if (c < 0x80) {
            writeAscii(words, static_cast<char>(c));
        } else if (c >= 0xA0 && c <= 0xFF) {
            for (const char* p = kLatin1Folded[c - 0xA0]; *p != '\0'; ++p) {
                if (*p == ' ')
                    words.separator();
                else
                    words.letter(*p);
            }
        } else if (c >= 0x300 && c <= 0x36F) {
            continue;
        } else if (isPlainPunctuation(c)) {
            words.separator();
        } else {
            return false;
        }
    }
    result = words.take();
    return true;
}

} // namespace

std::string normalizedText(std::string_view text) {
    std::string result;
    if (wordsOfKnownText(text, result)) return result;
    return wordsOfDecomposed(services::nfkd(text));
}

} // namespace telvora::text
