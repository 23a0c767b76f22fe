#pragma once

#include "comparison/ScanComparison.h"

namespace telvora::report {

enum class ComparisonOutcome { Improved, SlightDegradation, Regressed, Unchanged };

// A small drop (1 to 4 points) with no new problem is told apart from a regression.
bool isSlightDegradation(const comparison::ScanComparison& comparison);
ComparisonOutcome comparisonOutcome(const comparison::ScanComparison& comparison);

} // namespace telvora::report
