/*
 * Reads the system clock in whole milliseconds and the steady clock in fractional ones. A steady
 * reading is useful only as the difference between two calls.
 */
#include "pipeline/AnalysisClock.h"

#include <chrono>

namespace telvora::pipeline {

std::int64_t SystemClock::nowEpochMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

static double steadyMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double SystemClock::monotonicMs() const {
    return steadyMs();
}

double FixedClock::monotonicMs() const {
    return steadyMs();
}

} // namespace telvora::pipeline
