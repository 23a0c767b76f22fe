/*
 * Turns JSON text into a Value by recursive descent over a single cursor. parse() builds a Parser
 * and runs parseDocument, which goes through parseValue; that picks a method by the next
 * character, and arrays and objects call it again for their contents. Each of these methods starts
 * at the first character of its item and leaves the cursor just past the last. Errors throw
 * ParseError, so a caller gets either the whole document or no value.
 */
#include "json/JsonParse.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

namespace telvora::json {
namespace {

// Up to this many members, a repeated key is looked for by scanning the object; beyond it, through
// a hash index.
constexpr std::size_t smallObjectLimit = 16;

// Encodes one code point as one to four bytes. U+20AC takes the three-byte branch: 0xE0 | 2, 0x80
// | 0x02, 0x80 | 0x2C, giving E2 82 AC. Surrogates aren't checked here, so callers must replace
// them first.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

constexpr std::uint32_t replacementCharacter = 0xFFFD;

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    Value parseDocument() {
        skipWhitespace();
        Value v = parseValue(0);
        skipWhitespace();
        // Only whitespace may follow the value: "1 2" fails here at position 2.
        if (pos_ != text_.size()) fail("Unexpected character after the JSON value");
        return v;
    }

private:
    // A view, not a copy: the caller's text must stay alive until parsing ends.
    std::string_view text_;
    // Byte offset of the next unread character. It must not pass text_.size(), since substr throws
    // std::out_of_range beyond that; peek() also needs an atEnd() check first.
    std::size_t pos_ = 0;

    // Once the input has run out, the given message is dropped for the end-of-input one, so an
    // unclosed string reports the end too.
    [[noreturn]] void fail(const std::string& what) const {
        if (pos_ >= text_.size()) throw ParseError("Unexpected end of JSON input");
        throw ParseError(what + " at position " + std::to_string(pos_));
    }

    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return text_[pos_]; }

    void skipWhitespace() {
        while (!atEnd()) {
            char c = peek();
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            ++pos_;
        }
    }

    // substr shortens its result at the end of the text, so a cut-off "tru" compares unequal
    // without reading too far. The cursor moves only on a match, which makes the error point to
    // the start of the word.
    void expectLiteral(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) fail("Unexpected token");
        pos_ += word.size();
    }

    // depth is the number of arrays and objects around this value; it grows by one on entering
    // another.
    Value parseValue(int depth) {
        if (atEnd()) fail("Unexpected end of JSON input");
        switch (peek()) {
        case '{':
            return parseObject(depth + 1);
        case '[':
            return parseArray(depth + 1);
        case '"':
            return Value(parseString());
        case 't':
            expectLiteral("true");
            return Value(true);
        case 'f':
            expectLiteral("false");
            return Value(false);
        case 'n':
            expectLiteral("null");
            return Value(nullptr);
        // Any other character goes to parseNumber, which rejects what can't start a number.
        default:
            return Value(parseNumber());
        }
    }

    // Called before a container reads its contents, so recursion stops in time: 512 nested levels
    // pass and the 513th throws.
    void checkDepth(int depth) const {
        if (depth > maxJsonDepth) throw ParseError("JSON nested too deeply");
    }

    Value parseArray(int depth) {
        checkDepth(depth);
        ++pos_;
        Array items;
        skipWhitespace();
        // A closing bracket is accepted without an item only here, right after the opening one. In
        // "[1,]" the loop expects a value after the comma, and parseNumber fails on the bracket at
        // position 3.
        if (!atEnd() && peek() == ']') {
            ++pos_;
            return Value(std::move(items));
        }
        for (;;) {
            skipWhitespace();
            items.push_back(parseValue(depth));
            skipWhitespace();
            if (atEnd()) fail("Unexpected end of JSON input");
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            if (peek() == ']') {
                ++pos_;
                return Value(std::move(items));
            }
            fail("Expected ',' or ']'");
        }
    }

    Value parseObject(int depth) {
        checkDepth(depth);
        ++pos_;
        Object members;
        std::unordered_map<std::string, std::size_t> index; // only for large objects
        skipWhitespace();
        if (!atEnd() && peek() == '}') {
            ++pos_;
            return Value(std::move(members));
        }
        for (;;) {
            skipWhitespace();
            // Also rejects a comma before the closing brace, as a quote must follow each comma.
            if (atEnd() || peek() != '"') fail("Expected a property name");
            std::string key = parseString();
            skipWhitespace();
            if (atEnd() || peek() != ':') fail("Expected ':' after property name");
            ++pos_;
            skipWhitespace();
            Value value = parseValue(depth);
            addMember(members, index, std::move(key), std::move(value));
            skipWhitespace();
            if (atEnd()) fail("Unexpected end of JSON input");
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            if (peek() == '}') {
                ++pos_;
                return Value(std::move(members));
            }
            fail("Expected ',' or '}'");
        }
    }

    // A repeated key keeps its first position and takes the last value, as JSON.parse does.
    static void addMember(Object& members, std::unordered_map<std::string, std::size_t>& index,
                          std::string key, Value value) {
        // The index is still empty at this stage, so the members themselves are searched.
        if (members.size() < smallObjectLimit) {
            for (auto& member : members) {
                if (member.first == key) {
                    member.second = std::move(value);
                    return;
                }
            }
            members.emplace_back(std::move(key), std::move(value));
            // Adding the 16th member fills the index with all keys so far; later calls rely on it
            // being complete.
            if (members.size() == smallObjectLimit) {
                for (std::size_t i = 0; i < members.size(); ++i)
                    index.emplace(members[i].first, i);
            }
            return;
        }
        // members.size() is the position the new member is about to take. Positions stay valid
        // because members are only appended, never removed or reordered. The key is copied into
        // the index, as the original is still to be moved into the member.
        auto [it, inserted] = index.emplace(key, members.size());
        if (!inserted) {
            members[it->second].second = std::move(value);
            return;
        }
        members.emplace_back(std::move(key), std::move(value));
    }

    unsigned hexDigit(char c) const {
        if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
        if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
        if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
        fail("Bad Unicode escape");
    }

    std::uint32_t parseHex4() {
        // Checks all four digits at once, so the loop below can read without testing for the end.
        if (pos_ + 4 > text_.size()) fail("Bad Unicode escape");
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 4) | hexDigit(text_[pos_++]);
        return v;
    }

    // Copies one UTF-8 sequence; each maximal invalid subpart becomes one U+FFFD, as a
    // standard decoder replaces it.
    void copyUtf8Sequence(std::string& out) {
        auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text_[i]); };
        unsigned char lead = byte(pos_);
        std::size_t length = 0;
        // The narrower limits below shut out sequences that are well formed in shape only: after
        // E0 and F0 the overlong forms, after ED the surrogates D800 to DFFF, and after F4
        // anything above 10FFFF.
        unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            // A stray continuation byte, C0, C1 or F5 and above can't start a sequence, so just
            // that byte is replaced.
            appendUtf8(out, replacementCharacter);
            ++pos_;
            return;
        }
        std::size_t i = 1;
        for (; i < length && pos_ + i < text_.size(); ++i) {
            unsigned char b = byte(pos_ + i);
            if (i == 1 ? (b < low || b > high) : (b & 0xC0) != 0x80) break;
        }
        // i counts the bytes that were valid up to the break. For E2 82 41 it is 2: those two
        // become one U+FFFD, and 41 is left to be read as "A".
        if (i < length) {
            appendUtf8(out, replacementCharacter);
            pos_ += i;
            return;
        }
        out.append(text_.substr(pos_, length));
        pos_ += length;
    }

    std::string parseString() {
        ++pos_; // opening quote
        std::string out;
        for (;;) {
            if (atEnd()) fail("Unterminated string in JSON");
            unsigned char c = static_cast<unsigned char>(peek());
            if (c == '"') {
                ++pos_;
                return out;
            }
            // Raw control characters, line breaks and tabs included, must be written as escapes
            // inside a string.
            if (c < 0x20) fail("Bad control character in string literal");
            if (c == '\\') {
                ++pos_;
                if (atEnd()) fail("Unterminated string in JSON");
                char e = text_[pos_++];
                switch (e) {
                case '"':
                    out.push_back('"');
                    break;
                case '\\':
                    out.push_back('\\');
                    break;
                case '/':
                    out.push_back('/');
                    break;
                case 'b':
                    out.push_back('\b');
                    break;
                case 'f':
                    out.push_back('\f');
                    break;
                case 'n':
                    out.push_back('\n');
                    break;
                case 'r':
                    out.push_back('\r');
                    break;
                case 't':
                    out.push_back('\t');
                    break;
                case 'u':
                    appendEscapedCodePoint(out);
                    break;
                default:
                    // Steps back so that the reported position is that of the character after the
                    // backslash.
                    --pos_;
                    fail("Bad escaped character");
                }
                continue;
            }
            if (c < 0x80) {
                // Copy a run of plain ASCII at once.
                std::size_t start = pos_;
                // The first byte has already passed these tests, so the run holds at least one
                // byte and the outer loop always advances.
                while (!atEnd()) {
                    unsigned char d = static_cast<unsigned char>(peek());
                    if (d == '"' || d == '\\' || d < 0x20 || d >= 0x80) break;
                    ++pos_;
                }
                out.append(text_.substr(start, pos_ - start));
                continue;
            }
            copyUtf8Sequence(out);
        }
    }

    // Joins a high and a low surrogate escape into one code point: D83D and DE00 give 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600.
    void appendEscapedCodePoint(std::string& out) {
        std::uint32_t unit = parseHex4();
        if (unit >= 0xD800 && unit <= 0xDBFF && text_.substr(pos_, 2) == "\\u") {
            std::size_t save = pos_;
            pos_ += 2;
            std::uint32_t low = parseHex4();
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                return;
            }
            pos_ = save; // the next escape stands on its own
        }
        // Reached by ordinary units and by surrogates without a partner. D800 followed by an
        // escaped 0041 gives U+FFFD here, and the restored cursor lets parseString read the "A"
        // next.
        appendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? replacementCharacter : unit);
    }

    double parseNumber() {
        std::size_t start = pos_;
        bool negative = false;
        if (!atEnd() && peek() == '-') {
            negative = true;
            ++pos_;
        }
        if (atEnd()) fail("No number after minus sign in JSON");
        // A leading zero ends the integer part. In "01" the "1" stays unread, and parseDocument
        // rejects it at position 1.
        if (peek() == '0') {
            ++pos_;
        } else if (peek() >= '1' && peek() <= '9') {
            while (!atEnd() && peek() >= '0' && peek() <= '9')
                ++pos_;
        } else {
            fail("Unexpected token");
        }
        bool plainInteger = true;
        if (!atEnd() && peek() == '.') {
            plainInteger = false;
            ++pos_;
            if (atEnd() || peek() < '0' || peek() > '9') fail("Unterminated fractional number");
            while (!atEnd() && peek() >= '0' && peek() <= '9')
                ++pos_;
        }
        if (!atEnd() && (peek() == 'e' || peek() == 'E')) {
            plainInteger = false;
            ++pos_;
            if (!atEnd() && (peek() == '+' || peek() == '-')) ++pos_;
            if (atEnd() || peek() < '0' || peek() > '9') fail("Exponent part is missing a number");
            while (!atEnd() && peek() >= '0' && peek() <= '9')
                ++pos_;
        }
        std::string_view token = text_.substr(start, pos_ - start);
        std::size_t digits = token.size() - (negative ? 1 : 0);
        // Fifteen digits stay below 2^53, so each step of the sum is exact. The sign is applied to
        // the double at the end, which keeps "-0" a negative zero.
        if (plainInteger && digits <= 15) {
            // Exact in a double, and the common case.
            double v = 0;
            for (std::size_t i = negative ? 1 : 0; i < token.size(); ++i)
                v = v * 10 + (token[i] - '0');
            return negative ? -v : v;
        }
        // strtod rounds correctly and overflows to infinity, as a script runtime does.
        std::string buffer(token);
        // strtod needs a terminated string, which a view into the text doesn't provide; hence the
        // copy.
        return std::strtod(buffer.c_str(), nullptr);
    }
};

} // namespace

Value parse(std::string_view text) {
    return Parser(text).parseDocument();
}

} // namespace telvora::json
