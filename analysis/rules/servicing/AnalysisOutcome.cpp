/*
 * Reduces a DISM or SFC result to one outcome by testing its state text and its flags in a fixed
 * order.
 */
#include "rules/servicing/AnalysisOutcome.h"

namespace telvora::rules {

namespace {

bool stateIs(const std::optional<std::string>& state, const char* value) {
    return state && *state == value;
}

} // namespace

AnalysisOutcome dismOutcome(const signals::DismResultSignal& r) {
    // Text and flag are joined at each step, so an earlier flag beats a later state: state
    // "repairable" with timedOut set gives timedOut.
    if (stateIs(r.state, "healthy") || r.healthy) return AnalysisOutcome::healthy;
    if (stateIs(r.state, "timeout") || r.timedOut) return AnalysisOutcome::timedOut;
    // Failure is recognised from the state text alone, with no flag beside it.
    if (stateIs(r.state, "executionFailed")) return AnalysisOutcome::failed;
    if (stateIs(r.state, "nonRepairable") || r.nonRepairable) return AnalysisOutcome::nonRepairable;
    if (stateIs(r.state, "repairable") || r.repairable) return AnalysisOutcome::repairable;
    return AnalysisOutcome::none;
}

AnalysisOutcome sfcOutcome(const signals::SfcResultSignal& r) {
    if (stateIs(r.state, "healthy") || r.healthy) return AnalysisOutcome::healthy;
    if (stateIs(r.state, "timeout") || r.timedOut) return AnalysisOutcome::timedOut;
    if (stateIs(r.state, "executionFailed")) return AnalysisOutcome::failed;
    // Reached only when the result is neither healthy, timed out nor failed.
    if (stateIs(r.state, "integrityViolations") || r.integrityViolations)
        return AnalysisOutcome::violated;
    return AnalysisOutcome::none;
}

} // namespace telvora::rules
