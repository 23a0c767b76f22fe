/*
 * Weighs a penalty by its diagnosis count: 3 gives 1.04, and 4 reaches the cap.
 */
#include "health/ConsequenceFactor.h"

#include <algorithm>

namespace telvora::health {

double consequenceFactor(double affectedDiagnosisCount) {
    return std::min(1.06, 1 + std::max(0.0, affectedDiagnosisCount - 1) * 0.02);
}

} // namespace telvora::health
