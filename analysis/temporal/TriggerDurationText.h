#pragma once

#include <string>

namespace telvora::temporal {

// "45 min", "2.5 h" or "6.5 days": minutes below an hour, hours below 48, else days. Hours and
// days are rounded to one decimal in a chain (the days come from the rounded hours).
std::string triggerDurationText(double minutes);

} // namespace telvora::temporal
