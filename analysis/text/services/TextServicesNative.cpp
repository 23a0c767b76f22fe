#include "text/TextServices.h"

#include "text/CivilDate.h"
#include "text/LocalWallTime.h"
#include "text/NumberText.h"

#include <charconv>
#include <ctime>
#include <system_error>

// The services every native build takes from the C and C++ libraries: the local zone's
// offsets and the shortest round-trip digits of a number.
namespace telvora::text::services {

namespace {

constexpr std::int64_t kMsPerDay = 86400000;

// Local offset from UTC in milliseconds at an instant, as the C library's zone data gives it.
std::int64_t offsetAt(std::int64_t epochMs) {
    const std::time_t seconds = static_cast<std::time_t>(floorDiv(epochMs, 1000));
    std::tm local{};
#ifdef _WIN32
    if (localtime_s(&local, &seconds) != 0) return 0;
#else
    if (localtime_r(&seconds, &local) == nullptr) return 0;
#endif
    const std::int64_t localSeconds = daysFromCivil(static_cast<std::int64_t>(local.tm_year) + 1900,
                                                    local.tm_mon + 1, local.tm_mday) *
                                          86400 +
                                      local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return (localSeconds - static_cast<std::int64_t>(seconds)) * 1000;
}

} // namespace

std::int64_t localWallTimeToEpochMs(int year, int month, int day, int hour, int minute, int second,
                                    int millisecond) {
    const std::int64_t wall = daysFromCivil(year, month, day) * kMsPerDay + hour * 3600000LL +
                              minute * 60000LL + second * 1000LL + millisecond;
    return instantOfWallTime(wall, offsetAt);
}

std::string shortestNumberText(double value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (result.ec != std::errc()) return "NaN";
    // "d.ddde+NN": collect the digits and the exponent, then lay them out as the script does.
    std::string digits;
    const char* p = buffer;
    const bool negative = *p == '-';
    if (negative) ++p;
    for (; p < result.ptr && *p != 'e'; ++p)
        if (*p != '.') digits.push_back(*p);
    int exponent = 0;
    if (p < result.ptr) {
        ++p;
        const bool negativeExponent = *p == '-';
        if (*p == '-' || *p == '+') ++p;
        for (; p < result.ptr; ++p)
            exponent = exponent * 10 + (*p - '0');
        if (negativeExponent) exponent = -exponent;
    }
    return layoutShortestDigits(negative, digits, exponent);
}

} // namespace telvora::text::services
