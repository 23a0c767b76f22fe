/*
 * Tests a status by exact, case-sensitive match; "unknown" reports no fault.
 */
#include "health/FindingStatus.h"

namespace telvora::health {

bool reportsFault(const model::Diagnosis& diagnosis) {
    return diagnosis.status == "problem" || diagnosis.status == "attention";
}

} // namespace telvora::health
