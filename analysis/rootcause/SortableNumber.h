#pragma once

#include <cmath>
#include <limits>

namespace telvora::rootcause {

// A number as a sort key: NaN would break the strict weak order of a comparator, so it sorts
// as the lowest value.
inline double sortableNumber(double value) {
    return std::isnan(value) ? -std::numeric_limits<double>::infinity() : value;
}

} // namespace telvora::rootcause
