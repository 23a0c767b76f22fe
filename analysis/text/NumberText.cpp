#include "text/NumberText.h"

#include "text/TextServices.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace telvora::text {

namespace {

// Exact doubles: every power of ten up to 1e22 is representable.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr double kTwoPow53 = 9007199254740992.0;

// Writes the decimal digits of `value` ending just before `end`; returns where they start.
char* writeUnsigned(char* end, std::uint64_t value) {
    do {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return end;
}

void appendUnsigned(std::string& out, std::uint64_t value) {
    char buffer[24];
    char* const end = buffer + sizeof buffer;
    const char* begin = writeUnsigned(end, value);
    out.append(begin, static_cast<std::size_t>(end - begin));
}

// Numbers with a few decimals (87.5, 0.25) are the common non-integers; finding their shortest
// digits with exact double arithmetic keeps the WebAssembly build off the JavaScript bridge.
// m / 10^k is exactly what a correctly rounded decimal reader gives for the text "m e-k" when m
// and 10^k are exact, so a candidate that divides back to the value reads back to it. Every
// candidate of each length is tried, shortest first; more than one of the same length is left
// to the general path, which picks the closest.
bool appendShortDecimal(std::string& out, double magnitude) {
    for (int k = 1; k <= 22; ++k) {
        const double scale = kPowersOfTen[k];
        const double scaled = magnitude * scale;
        if (scaled >= kTwoPow53 - 2) return false;
        const double base = std::floor(scaled);
        double found = -1;
        int matches = 0;
        for (double m = base - 1; m <= base + 2; m += 1) {
            if (m > 0 && m / scale == magnitude) {
                found = m;
                ++matches;
            }
        }
        if (matches > 1) return false;
        if (matches == 1) {
            char buffer[24];
            char* const end = buffer + sizeof buffer;
            const char* const begin = writeUnsigned(end, static_cast<std::uint64_t>(found));
            const std::string_view digits(begin, static_cast<std::size_t>(end - begin));
            const auto decimals = static_cast<std::size_t>(k);
            if (digits.size() > decimals) {
                out.append(digits.substr(0, digits.size() - decimals));
                out.push_back('.');
                out.append(digits.substr(digits.size() - decimals));
            } else {
                out.append("0.");
                out.append(decimals - digits.size(), '0');
                out.append(digits);
            }
            return true;
        }
    }
    return false;
}

} // namespace

void appendNumberText(std::string& out, double value) {
    if (std::isnan(value)) {
        out.append("NaN");
        return;
    }
    if (std::isinf(value)) {
        out.append(value > 0 ? "Infinity" : "-Infinity");
        return;
    }
    if (value == 0) {
        out.push_back('0');
        return;
    }
    const double magnitude = std::fabs(value);
    if (magnitude < kTwoPow53 && std::floor(magnitude) == magnitude) {
        if (value < 0) out.push_back('-');
        appendUnsigned(out, static_cast<std::uint64_t>(magnitude));
        return;
    }
    // Below 1e-6 the script switches to an exponent; the general path handles that layout.
    if (magnitude >= 1e-6 && magnitude < 1e15) {
        const std::size_t mark = out.size();
        if (value < 0) out.push_back('-');
        if (appendShortDecimal(out, magnitude)) return;
        out.resize(mark);
    }
    out.append(services::shortestNumberText(value));
}

std::string numberText(double value) {
    std::string out;
    appendNumberText(out, value);
    return out;
}

std::string signedNumberText(double value) {
    if (value > 0) return "+" + numberText(value);
    return numberText(value);
}

std::string layoutShortestDigits(bool negative, std::string_view digits, int exponent) {
    std::string out;
    if (negative) out.push_back('-');
    const int count = static_cast<int>(digits.size());
    const int point = exponent + 1; // digits d1 d2 ... stand for 0.d1d2... x 10^point
    if (count <= point && point <= 21) {
        out.append(digits);
        out.append(static_cast<std::size_t>(point - count), '0');
    } else if (0 < point && point <= 21) {
        out.append(digits.substr(0, static_cast<std::size_t>(point)));
        out.push_back('.');
        out.append(digits.substr(static_cast<std::size_t>(point)));
    } else if (-6 < point && point <= 0) {
        out.append("0.");
        out.append(static_cast<std::size_t>(-point), '0');
        out.append(digits);
    } else {
        out.push_back(digits[0]);
        if (count > 1) {
            out.push_back('.');
            out.append(digits.substr(1));
        }
        out.push_back('e');
        out.push_back(point - 1 < 0 ? '-' : '+');
        appendUnsigned(out, static_cast<std::uint64_t>(std::abs(point - 1)));
    }
    return out;
}

} // namespace telvora::text
