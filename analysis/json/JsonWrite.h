#pragma once

#include "json/JsonValue.h"

#include <string>

namespace telvora::json {

// Compact JSON as a script's JSON.stringify writes it: shortest number text, non-finite
// numbers as null, only the escapes it makes.
std::string write(const Value& value);
void writeTo(std::string& out, const Value& value);
void writeStringTo(std::string& out, std::string_view text);

} // namespace telvora::json
