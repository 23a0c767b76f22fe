/*
 * Appends a Value as compact JSON to a string the caller owns. writeTo recurses through arrays and
 * objects and passes both string values and member keys to writeStringTo, so the two are escaped
 * alike. write starts that walk on an empty string. Nothing here clears the buffer, so a caller
 * can add a value in the middle of a larger text.
 */
#include "json/JsonWrite.h"

#include "text/NumberText.h"

#include <cmath>

namespace telvora::json {

void writeStringTo(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out.push_back('"');
    // Start of the stretch not yet copied. Plain bytes are appended a run at a time, when an
    // escape or the end of the text is reached.
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative, compare below 0x20
        // and be escaped by mistake.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.substr(runStart, i - runStart));
        runStart = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += "\\u00";
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        }
    }
    out.append(text.substr(runStart));
    out.push_back('"');
}

void writeTo(std::string& out, const Value& value) {
    switch (value.type()) {
    case Type::Null:
        out += "null";
        break;
    case Type::Bool:
        out += value.asBool() ? "true" : "false";
        break;
    case Type::Number:
        if (std::isfinite(value.asNumber()))
            text::appendNumberText(out, value.asNumber());
        else
            out += "null";
        break;
    case Type::String:
        writeStringTo(out, value.asString());
        break;
    case Type::Array: {
        out.push_back('[');
        bool first = true;
        for (const auto& item : value.asArray()) {
            if (!first) out.push_back(',');
            first = false;
            writeTo(out, item);
        }
        out.push_back(']');
        break;
    }
    case Type::Object: {
        out.push_back('{');
        bool first = true;
        for (const auto& [key, member] : value.asObject()) {
            if (!first) out.push_back(',');
            first = false;
            writeStringTo(out, key);
            out.push_back(':');
            writeTo(out, member);
        }
        out.push_back('}');
        break;
    }
    }
}

std::string write(const Value& value) {
    std::string out;
    writeTo(out, value);
    return out;
}

} // namespace telvora::json
