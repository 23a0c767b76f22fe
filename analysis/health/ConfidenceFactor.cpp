/*
 * Turns a confidence into a penalty weight and a floor test.
 */
#include "health/ConfidenceFactor.h"

#include "text/Rounding.h"

namespace telvora::health {

// Confidence 80 gives 0.55 + 0.36 = 0.91.
double confidenceFactor(double confidence) {
    return 0.55 + text::clampPercent(confidence) / 100 * 0.45;
}

bool isHighConfidence(double confidence) {
    return text::clampPercent(confidence) >= 90;
}

} // namespace telvora::health
