#include "pipeline/stages/PipelineStages.h"

#include "signals/RecentChangesReader.h"
#include "signals/SignalSet.h"
#include "temporal/ProblemTemporalContext.h"

namespace telvora::pipeline::stages {

void addTemporalContext(std::vector<model::Problem>& problems,
                        const std::vector<model::Signal>& signals) {
    if (problems.empty()) return; // nothing to place in time: the changes need not be read
    // The recent-changes reader never looks at the clock, so none is passed in.
    const signals::SignalSet signalSet(signals, 0);
    const std::optional<signals::RecentChangesSignal> recent =
        signals::readRecentChanges(signalSet);
    static const std::vector<signals::RecentChange> noChanges;
    const std::vector<signals::RecentChange>& changes = recent ? recent->changes : noChanges;
    for (auto& problem : problems)
        problem.temporalCorrelation = temporal::correlateWithRecentChanges(problem, changes);
}

} // namespace telvora::pipeline::stages
