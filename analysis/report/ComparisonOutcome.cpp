/*
 * Turns the health score change between two scans into one of four outcomes. With no added
 * problem, a change of -4 is a slight degradation and -5 a regression; -2 with an added problem is
 * also a regression.
 */
#include "report/ComparisonOutcome.h"

namespace telvora::report {

bool isSlightDegradation(const comparison::ScanComparison& comparison) {
    const double delta = comparison.healthScoreDelta;
    return delta >= -4 && delta <= -1 && comparison.problems.added.empty();
}

ComparisonOutcome comparisonOutcome(const comparison::ScanComparison& comparison) {
    const double delta = comparison.healthScoreDelta;
    if (delta > 0) return ComparisonOutcome::Improved;
    if (delta < 0)
        return isSlightDegradation(comparison) ? ComparisonOutcome::SlightDegradation
                                               : ComparisonOutcome::Regressed;
    return ComparisonOutcome::Unchanged;
}

} // namespace telvora::report
