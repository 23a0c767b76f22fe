#pragma once

#include "json/JsonValue.h"

#include <stdexcept>
#include <string_view>

namespace telvora::json {

// The text is not JSON; what() is a short description with the byte position.
class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses as a script's JSON.parse does: numbers overflow to infinity, lone surrogates and
// invalid UTF-8 become U+FFFD, a repeated key keeps its last value. Nesting deeper than
// maxJsonDepth fails with ParseError instead of exhausting the stack.
inline constexpr int maxJsonDepth = 512;
Value parse(std::string_view text);

} // namespace telvora::json
