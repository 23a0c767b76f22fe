#pragma once

namespace telvora::health {

// 0.55 at confidence 0 up to 1 at 100; a confidence that is not a finite number counts as 0.
double confidenceFactor(double confidence);

// The "confidence at least 90" test of the penalty floors, on the same clamped confidence, so
// a confidence the factor reads as 0 cannot raise a floor.
bool isHighConfidence(double confidence);

} // namespace telvora::health
