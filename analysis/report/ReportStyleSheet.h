#pragma once

#include <string_view>

namespace telvora::report {

// The report's embedded style sheet, for the screen and for A4 printing.
std::string_view reportStyleSheet();

} // namespace telvora::report
