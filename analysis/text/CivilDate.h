#pragma once

#include <cstdint>

namespace telvora::text {

// Proleptic Gregorian calendar arithmetic on whole days from 1970-01-01 (any year, negative
// ones included).
struct CivilDate {
    std::int64_t year;
    int month; // 1..12
    int day;   // 1..31
};

std::int64_t daysFromCivil(std::int64_t year, int month, int day);
CivilDate civilFromDays(std::int64_t days);
int daysInMonth(std::int64_t year, int month);
// Floor division, for instants before the epoch.
std::int64_t floorDiv(std::int64_t a, std::int64_t b);

} // namespace telvora::text
