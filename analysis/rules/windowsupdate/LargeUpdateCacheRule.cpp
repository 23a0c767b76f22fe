/*
 * Reports a SoftwareDistribution cache of 2048 MB or more as an attention-level diagnosis with a
 * size-dependent severity. The reading passes a few early exits, then its size is converted to
 * gigabytes once, and that text serves both the summary and the evidence.
 */
#include "pipeline/CorrelationRule.h"
#include "rules/EvidenceItems.h"
#include "signals/SoftwareDistributionReader.h"
#include "text/NumberText.h"
#include "text/Rounding.h"

namespace telvora::rules {

namespace {

std::optional<model::Diagnosis> evaluate(const signals::SignalSet& signals) {
    auto cache = signals::readSoftwareDistribution(signals);
    // A status of "ok" ends the evaluation whatever the size is.
    if (!cache || !cache->hasRawData || cache->status == "ok") return std::nullopt;
    double sizeMb = cache->totalSizeMb;
    if (sizeMb < 2048) return std::nullopt;
    // The text keeps one decimal: 3000 MB / 1024 is about 2.93 and is shown as 2.9.
    std::string gigabytes = text::numberText(text::roundHalfUp(sizeMb / 1024, 1));

    model::Diagnosis d;
    d.id = "diagnosis.windowsUpdate.largeCache";
    d.title = "The local Windows Update cache is unusually large";
    d.status = "attention";
    // The comparison uses the unrounded megabytes, with 5120 itself already medium. A cache of
    // 5100 MB is about 4.98 GB, so it rounds to 5 in the text but still gets "low".
    d.severity = sizeMb >= 5120 ? "medium" : "low";
    d.confidence = 78;
    d.summary = "SoftwareDistribution currently uses approximately " + gigabytes + " GB.";
    d.probableCause = "Downloaded update packages, historical update metadata, or incomplete "
                      "update attempts have accumulated locally.";
    d.userImpact = "The cache consumes disk space and may contribute to repeated update retries, "
                   "but its size alone does not prove corruption.";
    d.recommendedAction =
        "Review recent Windows Update failures before resetting the update cache.";
    d.estimatedFixTime = "5–15 minutes";
    d.relatedSignalIds = {cache->id};
    d.category = "windowsUpdate";
    d.tags = {{"windows-update", "software-distribution", "update-cache"}};
    // The age of the oldest file is optional and is reported as "Unknown" when it was not read.
    d.evidence = {{textEvidence(cache->id, "Cache size", gigabytes + " GB"),
                   numberEvidence(cache->id, "Files", cache->fileCount),
                   textEvidence(cache->id, "Oldest file age",
                                cache->oldestFileAgeDays
                                    ? text::numberText(*cache->oldestFileAgeDays) + " days"
                                    : "Unknown")}};
    return d;
}

} // namespace

pipeline::CorrelationRule largeUpdateCacheRule() {
    return {"rule.windowsUpdate.largeCache",
            "Large Windows Update cache",
            "Detects an unusually large SoftwareDistribution cache.",
            {signals::softwareDistributionSignalId},
            evaluate};
}

} // namespace telvora::rules
