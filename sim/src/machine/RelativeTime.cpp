/*
 * Turns the relative times of profiles into absolute UTC text or into an age.
 * parseRelativeOffset() is the one place that knows the notation; resolveTimes() and
 * relativeAgeDays() both go through it, and resolveTimes() hands its result to isoUtc().
 */
#include "machine/RelativeTime.h"

#include <cstdio>

namespace telvora::sim {

std::string isoUtc(Clock::time_point when) {
    using namespace std::chrono;
    // floor() rounds towards the past even before 1970, so the time of day below never becomes
    // negative.
    const auto ms = floor<milliseconds>(when);
    const auto day = floor<days>(ms);
    const year_month_day date{day};
    const hh_mm_ss time{ms - day};
    char text[96];
    std::snprintf(
        text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
        static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
    return text;
}

// Adds up pairs of number and unit: "@-3d4h" is 3 * 86400000 + 4 * 3600000 = 273600000. Units may
// come in any order or repeat. offsetMs is written only on success.
bool parseRelativeOffset(const std::string& text, long long& offsetMs) {
    if (text == "@now") {
        offsetMs = 0;
        return true;
    }
    // The shortest offset has four characters, such as "@-3d".
    if (text.size() < 4 || text[0] != '@' || text[1] != '-') return false;
    long long total = 0;
    long long number = 0;
    bool haveDigits = false;
    for (std::size_t i = 2; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            number = number * 10 + (c - '0');
            haveDigits = true;
            continue;
        }
        if (!haveDigits) return false;
        switch (c) {
        case 'd':
            total += number * 86400000LL;
            break;
        case 'h':
            total += number * 3600000LL;
            break;
        case 'm':
            total += number * 60000LL;
            break;
        case 's':
            total += number * 1000LL;
            break;
        default:
            return false;
        }
        number = 0;
        haveDigits = false;
    }
    // Digits left without a unit, as in "@-3d4", make the whole text invalid.
    if (haveDigits) return false;
    offsetMs = total;
    return true;
}

// Walks objects and arrays and returns a copy; keys and other values stay as they are. The same
// now is used throughout, so times in one fragment keep their distances.
Json resolveTimes(const Json& fragment, Clock::time_point now) {
    if (fragment.is_string()) {
        long long offset = 0;
        if (parseRelativeOffset(fragment.get<std::string>(), offset))
            return isoUtc(now - std::chrono::milliseconds(offset));
        return fragment;
    }
    if (fragment.is_object()) {
        Json out = Json::object();
        for (const auto& [key, value] : fragment.items())
            out[key] = resolveTimes(value, now);
        return out;
    }
    if (fragment.is_array()) {
        Json out = Json::array();
        for (const auto& value : fragment)
            out.push_back(resolveTimes(value, now));
        return out;
    }
    return fragment;
}

// "@-36h" gives 1.5 and "@now" gives 0, so test for a negative result, not for zero.
double relativeAgeDays(const Json& timeText) {
    if (!timeText.is_string()) return -1;
    long long offset = 0;
    if (parseRelativeOffset(timeText.get<std::string>(), offset))
        return static_cast<double>(offset) / 86400000.0;
    return -1;
}

} // namespace telvora::sim
