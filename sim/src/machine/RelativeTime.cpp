#include "machine/RelativeTime.h"

#include <cstdio>
#include <ctime>

namespace telvora::sim {

std::string isoUtc(Clock::time_point when) {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                  static_cast<int>(ms % 1000));
    return text;
}

bool parseRelativeOffset(const std::string& text, long long& offsetMs) {
    if (text == "@now") {
        offsetMs = 0;
        return true;
    }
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
    if (haveDigits) return false;
    offsetMs = total;
    return true;
}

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

double relativeAgeDays(const Json& timeText) {
    if (!timeText.is_string()) return -1;
    long long offset = 0;
    if (parseRelativeOffset(timeText.get<std::string>(), offset))
        return static_cast<double>(offset) / 86400000.0;
    return -1;
}

} // namespace telvora::sim
