#include "text/Rounding.h"

#include <cmath>

namespace telvora::text {

namespace {

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Halves toward positive infinity; x - floor(x) is exact, unlike floor(x + 0.5), which turns
// 0.49999999999999994 into 1. The sign of a zero result follows the input, as in the script.
double roundToInteger(double x) {
    double r = std::floor(x);
    if (x - r >= 0.5) r += 1;
    if (r == 0 && std::signbit(x)) return -0.0;
    return r;
}

} // namespace

double roundHalfUp(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    if (decimals == 0) return roundToInteger(value);
    if (decimals > 22 || decimals < -22) return value;
    if (decimals < 0) {
        const double scale = kPowersOfTen[-decimals];
        return roundToInteger(value / scale) * scale;
    }
    const double scale = kPowersOfTen[decimals];
    const double scaled = value * scale;
    if (!std::isfinite(scaled)) return value;
    return roundToInteger(scaled) / scale;
}

double clampPercent(double value) {
    if (!std::isfinite(value)) return 0;
    if (value < 0) return 0;
    if (value > 100) return 100;
    return value;
}

} // namespace telvora::text
