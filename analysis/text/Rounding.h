#pragma once

namespace telvora::text {

// Rounds to `decimals` places with halves going up (toward positive infinity):
// -2.5 -> -2, 2.5 -> 3, -0.125 -> -0.12 at two places. Non-finite values pass through; a zero
// result keeps the sign of the value (-0.4 -> -0, written "0"). Negative `decimals` round to
// tens, hundreds...; beyond 22 places the value is returned as it is.
double roundHalfUp(double value, int decimals = 0);

// A confidence or score within 0..100; non-finite values count as 0.
double clampPercent(double value);

} // namespace telvora::text
