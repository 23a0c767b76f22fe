#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The seam between the engine and the platform's Unicode and calendar services. The native
// build implements it with ICU and the C library; the WebAssembly build with the page's Intl,
// String.prototype.normalize/toLowerCase and Date. Both must give the same answers.
namespace telvora::text::services {

int collate(std::string_view a, std::string_view b);
std::string nfkd(std::string_view text);
std::string toLowerEnglish(std::string_view text);
// Milliseconds since the epoch of a local wall time (month 1..12); a time in a DST gap moves
// forward, one in an overlap takes the earlier instant.
std::int64_t localWallTimeToEpochMs(int year, int month, int day, int hour, int minute, int second,
                                    int millisecond);
// Medium date and short time in the local zone, U+0020 before AM/PM: "fr-FR" (also "fr" and
// any "fr-..."), else "en-US".
std::string formatMediumDateTime(std::int64_t epochMs, std::string_view locale);
// A finite, non-zero number as the script's String(x) writes it (shortest round-trip digits).
std::string shortestNumberText(double value);

} // namespace telvora::text::services
