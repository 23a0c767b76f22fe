/*
 * Turns ISO date text into epoch milliseconds and back. parseIsoDateTime moves one Cursor through
 * parseDate, parseTime and parseOffset in text order, each filling the same Parsed, and rejects
 * the text if characters are left over. The fields then become an instant through daysFromCivil,
 * or through the platform's time zone when a time has no offset. formatIsoUtc goes the other way
 * through civilFromDays.
 */
#include "text/IsoDate.h"

#include "text/CivilDate.h"
#include "text/TextCase.h"
#include "text/TextServices.h"

namespace telvora::text {

namespace {

constexpr std::int64_t kMsPerDay = 86400000;
constexpr std::int64_t kMaxInstant = 8640000000000000; // the script's Date range

// A small cursor over the text; every read either consumes exactly what it expects or fails.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ == text_.size(); }
    bool accept(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    // On failure the cursor may already have moved and value may hold a partial number, so callers
    // must give up rather than try another reading.
    bool digits(int count, int& value) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            if (!isDigit(peek())) return false;
            value = value * 10 + (text_[pos_++] - '0');
        }
        return true;
    }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

struct Parsed {
    std::int64_t year = 0;
    int month = 1;
    int day = 1;
    bool hasTime = false;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    bool fractionIsZero = true;
    bool hasOffset = false;
    std::int64_t offsetMs = 0;
};

// A missing month or day keeps its default of 1, so "2024" means 1 January. Stopping early still
// returns true; whatever follows is left for the caller to accept as a time or reject.
bool parseDate(Cursor& in, Parsed& out) {
    int value = 0;
    if (in.peek() == '+' || in.peek() == '-') {
        const bool negative = in.peek() == '-';
        in.accept(in.peek());
        if (!in.digits(6, value)) return false;
        if (negative && value == 0) return false; // -000000 is not a year
        out.year = negative ? -value : value;
    } else {
        if (!in.digits(4, value)) return false;
        out.year = value;
    }
    if (!in.accept('-')) return true;
    if (!in.digits(2, out.month) || out.month < 1 || out.month > 12) return false;
    if (!in.accept('-')) return true;
    return in.digits(2, out.day) && out.day >= 1 && out.day <= daysInMonth(out.year, out.month);
}

bool parseTime(Cursor& in, Parsed& out) {
    if (!in.digits(2, out.hour) || !in.accept(':') || !in.digits(2, out.minute)) return false;
    if (in.accept(':')) {
        if (!in.digits(2, out.second)) return false;
        if (in.accept('.')) {
            if (!Cursor::isDigit(in.peek())) return false;
            // Milliseconds are the first three digits, cut rather than rounded.
            int count = 0;
            // Digits past the third are consumed but only affect fractionIsZero: ".1239" gives
            // 123. A short fraction is scaled up afterwards, so ".5" gives 500.
            while (Cursor::isDigit(in.peek())) {
                int digit = 0;
                in.digits(1, digit);
                if (count < 3) out.millisecond = out.millisecond * 10 + digit;
                if (digit != 0) out.fractionIsZero = false;
                ++count;
            }
            for (; count < 3; ++count)
                out.millisecond *= 10;
        }
    }
    if (out.minute > 59 || out.second > 59) return false;
    // Hour 24 is allowed only as exact midnight at the end of the day. The test uses
    // fractionIsZero because 24:00:00.0001 has a millisecond value of 0 yet must fail.
    if (out.hour == 24) return out.minute == 0 && out.second == 0 && out.fractionIsZero;
    return out.hour <= 23;
}

// Finding no offset is a success that leaves hasOffset false, which makes the caller read the time
// as local.
bool parseOffset(Cursor& in, Parsed& out) {
    if (in.accept('Z')) {
        out.hasOffset = true;
        return true;
    }
    if (in.peek() != '+' && in.peek() != '-') return true;
    const bool negative = in.peek() == '-';
    in.accept(in.peek());
    int hours = 0;
    int minutes = 0;
    if (!in.digits(2, hours) || !in.accept(':') || !in.digits(2, minutes)) return false;
    if (hours > 23 || minutes > 59) return false;
    out.hasOffset = true;
    out.offsetMs = (hours * 3600000LL + minutes * 60000LL) * (negative ? -1 : 1);
    return true;
}

bool withinRange(std::int64_t instant) {
    return instant >= -kMaxInstant && instant <= kMaxInstant;
}

} // namespace

std::optional<std::int64_t> parseIsoDateTime(std::string_view text) {
    Cursor in(text);
    Parsed parsed;
    if (!parseDate(in, parsed)) return std::nullopt;
    if (in.accept('T')) {
        parsed.hasTime = true;
        if (!parseTime(in, parsed) || !parseOffset(in, parsed)) return std::nullopt;
    }
    if (!in.atEnd()) return std::nullopt;

    // A year has at most six digits, so this product stays well inside 64 bits.
    const std::int64_t dayStart = daysFromCivil(parsed.year, parsed.month, parsed.day) * kMsPerDay;
    // Far outside the range even before any zone offset: never ask the platform about it.
    if (dayStart < -kMaxInstant - 2 * kMsPerDay || dayStart > kMaxInstant + 2 * kMsPerDay)
        return std::nullopt;
    std::int64_t instant = dayStart;
    if (parsed.hasTime && !parsed.hasOffset) {
        instant = services::localWallTimeToEpochMs(static_cast<int>(parsed.year), parsed.month,
                                                   parsed.day, parsed.hour, parsed.minute,
                                                   parsed.second, parsed.millisecond);
    } else if (parsed.hasTime) {
        // The offset is subtracted because local time is UTC plus offset: 1970-01-01T01:30+02:00
        // gives 5400000 - 7200000 = -1800000.
        instant += parsed.hour * 3600000LL + parsed.minute * 60000LL + parsed.second * 1000LL +
                   parsed.millisecond - parsed.offsetMs;
    }
    // The check on dayStart leaves two days of slack for the time and offset, so the exact limit
    // is applied here.
    if (!withinRange(instant)) return std::nullopt;
    return instant;
}

std::optional<std::int64_t> evidenceDate(std::string_view text) {
    if (isBlank(text)) return std::nullopt;
    return parseIsoDateTime(text);
}

std::string formatIsoUtc(std::int64_t epochMs) {
    // Flooring keeps msOfDay in 0..86399999 before the epoch too: -1800000 gives day -1 and
    // 84600000, which prints as 1969-12-31T23:30:00.000Z.
    const std::int64_t days = floorDiv(epochMs, kMsPerDay);
    const std::int64_t msOfDay = epochMs - days * kMsPerDay;
    const CivilDate date = civilFromDays(days);
    char buffer[40];
    std::size_t n = 0;
    // Fills the field from its last digit backwards, padding with zeros. Digits beyond width are
    // dropped and a negative value would not print as digits, hence the sign is written separately
    // for years.
    auto put = [&buffer, &n](std::int64_t value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            buffer[n + static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        n += static_cast<std::size_t>(width);
    };
    auto mark = [&buffer, &n](char c) { buffer[n++] = c; };
    if (date.year >= 0 && date.year <= 9999) {
        put(date.year, 4);
    } else {
        // Six digits cover the whole Date range; instants beyond it keep every digit.
        const std::int64_t year = date.year < 0 ? -date.year : date.year;
        int width = 6;
        // Adds one place for each digit above the sixth, so year 1234567 gets width 7. A 64-bit
        // millisecond count reaches nine-digit years at most, which makes 30 characters in all and
        // fits the buffer.
        for (std::int64_t rest = year / 1000000; rest != 0; rest /= 10)
            ++width;
        mark(date.year < 0 ? '-' : '+');
        put(year, width);
    }
    mark('-');
    put(date.month, 2);
    mark('-');
    put(date.day, 2);
    mark('T');
    put(msOfDay / 3600000, 2);
    mark(':');
    put(msOfDay / 60000 % 60, 2);
    mark(':');
    put(msOfDay / 1000 % 60, 2);
    mark('.');
    put(msOfDay % 1000, 3);
    mark('Z');
    return std::string(buffer, n);
}

} // namespace telvora::text
