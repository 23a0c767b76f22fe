/*
 * Turns the startup-items signal into at most one diagnosis, graded by how many items it reports.
 * The public function pairs evaluate with the id of the signal it reads, and evaluate returns
 * nothing when that signal is absent or has no raw data.
 */
#include "pipeline/CorrelationRule.h"
#include "signals/StartupItemsReader.h"
#include "text/NumberText.h"

namespace telvora::rules {

namespace {

std::optional<model::Diagnosis> evaluate(const signals::SignalSet& signals) {
    auto startup = signals::readStartupItems(signals);
    if (!startup || !startup->hasRawData) return std::nullopt;
    double count = startup->count;
    // Fifteen is the first count that raises a diagnosis: 14 returns nothing here.
    if (count < 15) return std::nullopt;

    model::Diagnosis d;
    d.id = "diagnosis.startup.tooManyItems";
    d.title = "Many applications start automatically with Windows";
    d.status = "attention";
    // Counts from 15 to 24 are low and 25 upwards medium, so this cut-off must stay above the one
    // that returns early.
    d.severity = count >= 25 ? "medium" : "low";
    d.confidence = 78;
    d.summary = text::numberText(count) + " startup applications were detected.";
    d.probableCause = "Several applications have registered themselves to start automatically "
                      "when Windows starts.";
    d.userImpact = "Startup may feel slower and background apps may consume memory and CPU.";
    d.recommendedAction = "Review startup applications and disable non-essential entries.";
    d.estimatedFixTime = "5–10 minutes";
    d.relatedSignalIds = {startup->id};
    return d;
}

} // namespace

pipeline::CorrelationRule tooManyStartupItemsRule() {
    return {"rule.startup.tooManyItems",
            "Too many startup applications",
            "Detects a high number of applications starting with Windows.",
            {signals::startupItemsSignalId},
            evaluate};
}

} // namespace telvora::rules
