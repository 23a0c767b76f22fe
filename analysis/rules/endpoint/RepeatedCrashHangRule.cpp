/*
 * Finds the application with the most repeated failures and reports it as one diagnosis with
 * evidence. Evaluation runs in stages: choose the candidate, derive recency and signature facts,
 * compose the summary and cause, gather evidence, then fill in the diagnosis. Recency affects only
 * severity, while a repeated signature affects confidence and the cause text. Applications with a
 * single failure are passed over, and other repeatedly failing ones appear only as a number in the
 * summary.
 */
#include "pipeline/CorrelationRule.h"
#include "rules/EvidenceItems.h"
#include "rules/JoinedText.h"
#include "signals/ApplicationReliabilityReader.h"
#include "text/IsoDate.h"
#include "text/NumberText.h"

#include <algorithm>

namespace telvora::rules {

namespace {

// The product is 172,800,000 milliseconds, the unit of the parsed times it is compared with.
constexpr std::int64_t recentWindowMs = 2880LL * 60 * 1000; // 48 hours

bool present(const std::optional<std::string>& text) {
    return text && !text->empty();
}

// A failure dated in the future (a remote clock ahead of ours) counts as recent.
bool isRecent(const std::optional<std::string>& observedAt, std::int64_t nowMs) {
    if (!observedAt) return false;
    std::optional<std::int64_t> at = text::parseIsoDateTime(*observedAt);
    // A failure exactly 48 hours old is still recent; a missing or unparsable time is not.
    return at && nowMs - *at <= recentWindowMs;
}

std::optional<model::Diagnosis> evaluate(const signals::SignalSet& signals) {
    auto reliability = signals::readApplicationReliability(signals);
    if (!reliability || !reliability->hasRawData || reliability->status == "unknown")
        return std::nullopt;
    // The strongest candidate: most failures, the first listed on a tie.
    const signals::ApplicationEntry* a = nullptr;
    // Failure counts of 1, 3, 5 and 5 select the third entry. The pointer refers to an element of
    // the signal's list, which must therefore stay unchanged for the rest of the function.
    for (const auto& app : reliability->applications)
        if (app.failureCount >= 2 && (!a || app.failureCount > a->failureCount)) a = &app;
    // There is no second choice: if the strongest candidate has no name, nothing is reported, even
    // when a weaker one is named.
    if (!a || !present(a->applicationName)) return std::nullopt;

    const std::string& name = *a->applicationName;
    double f = a->failureCount;
    double c = a->crashCount;
    double h = a->hangCount;
    bool sameSignature = a->sameSignatureCount >= 2;
    bool recent = isRecent(a->latestObservedAt, signals.nowEpochMs());

    std::vector<std::string> failureParts;
    if (c > 0) failureParts.push_back(text::numberText(c) + " crash(es)");
    if (h > 0) failureParts.push_back(text::numberText(h) + " hang(s)");
    // When neither crashes nor hangs are counted, the total stands in, so the summary never starts
    // with an empty phrase.
    std::string failureText =
        failureParts.empty() ? text::numberText(f) + " failures" : joinTexts(failureParts, " and ");
    std::vector<std::string> signatureParts;
    if (present(a->latestFaultingModule))
        signatureParts.push_back("module " + *a->latestFaultingModule);
    if (present(a->latestExceptionCode))
        signatureParts.push_back("exception " + *a->latestExceptionCode);
    std::string signatureText = joinTexts(signatureParts, ", ");

    std::string summary = failureText + " were detected during the last " +
                          text::numberText(reliability->observationWindowDays) + " days.";
    // The candidate is itself a repeated failure, so the extra sentence is added only from two
    // applications upwards.
    if (reliability->repeatedApplicationCount > 1)
        summary += " " + text::numberText(reliability->repeatedApplicationCount) +
                   " applications show repeated failures, with " + name +
                   " currently the strongest pattern.";

    std::string cause;
    // The branches go from strongest evidence to weakest. A repeated signature needs a module or
    // exception code to show in the brackets; without either, the text falls through to the
    // general wording.
    if (sameSignature && !signatureText.empty())
        cause = "Multiple failures share the same technical signature (" + signatureText +
                "), which makes a recurring application or dependency defect more likely.";
    else if (present(a->latestFaultingModule))
        cause = "The latest failure involves " + *a->latestFaultingModule +
                ". Telvora has not yet confirmed whether the application itself or one of its "
                "dependencies is the root cause.";
    else
        cause = "The same application has failed repeatedly. Telvora treats recurrence as "
                "meaningful but does not infer a specific root cause without stronger technical "
                "evidence.";

    const std::string& id = reliability->id;
    const std::optional<std::string>& at = a->latestObservedAt;
    // Name and failure count are present in every result, and the module and exception code join
    // them only when they have text. All items carry the time of the latest failure, even the
    // total.
    std::vector<model::EvidenceItem> evidence = {textEvidence(id, "Affected application", name, at),
                                                 numberEvidence(id, "Repeated failures", f, at)};
    if (present(a->latestFaultingModule))
        evidence.push_back(
            textEvidence(id, "Latest faulting module", *a->latestFaultingModule, at));
    if (present(a->latestExceptionCode))
        evidence.push_back(textEvidence(id, "Latest exception code", *a->latestExceptionCode, at));

    model::Diagnosis d;
    d.id = "diagnosis.applications.repeatedCrashHang";
    d.title = name + " is repeatedly crashing or hanging";
    d.status = "problem";
    // Five failures are "high" only if the latest is recent; with an older or unknown time they
    // remain "medium".
    d.severity = f >= 5 && recent ? "high" : "medium";
    // Each failure beyond the second adds 2, up to 8, and a shared signature adds 7. Four failures
    // with a shared signature give 82 + 4 + 7 = 93, and six or more reach 82 + 8 + 7 = 97, exactly
    // the cap.
    d.confidence =
        std::min(97.0, 82 + std::min(8.0, std::max(0.0, (f - 2) * 2)) + (sameSignature ? 7 : 0));
    d.summary = std::move(summary);
    d.probableCause = std::move(cause);
    d.userImpact = "The affected application may close unexpectedly, stop responding, lose "
                   "unsaved work, or interrupt the user workflow.";
    d.recommendedAction = "Review the recent failure signature, application version, faulting "
                          "module, and any recent application, driver, or Windows changes before "
                          "repairing or reinstalling the application.";
    d.estimatedFixTime = "10–30 minutes";
    d.relatedSignalIds = {id};
    d.category = "applications";
    d.tags = {{"applications", "reliability", "crash", "hang", "operational-impact"}};
    d.evidence = std::move(evidence);
    return d;
}

} // namespace

pipeline::CorrelationRule repeatedCrashHangRule() {
    return {"rule.applications.repeatedCrashHang",
            "Repeated application crashes or hangs",
            "Detects repeated failures for the same application while ignoring isolated "
            "application faults.",
            {signals::applicationReliabilitySignalId},
            evaluate};
}

} // namespace telvora::rules
