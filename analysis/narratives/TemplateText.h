#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace telvora::narratives {

// Replaces every "{name}" of the pattern that is listed with its value. Inserted values are
// never scanned again, so a title that itself contains "{D}" is shown as written.
std::string
fillTemplate(std::string_view pattern,
             std::initializer_list<std::pair<std::string_view, std::string_view>> values);

} // namespace telvora::narratives
