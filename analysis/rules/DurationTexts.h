#pragma once

#include <optional>
#include <string>

namespace telvora::rules {

// Milliseconds as "{n} s", n the whole seconds rounded with halves up; "unknown" without a number.
std::string secondsText(const std::optional<double>& milliseconds);

// "{durationMs} ms" for a number, else "Unknown".
std::string millisecondsText(const std::optional<double>& milliseconds);

} // namespace telvora::rules
