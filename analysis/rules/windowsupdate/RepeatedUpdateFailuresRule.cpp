/*
 * Correlates the update status with logged installation failures and produces one of two
 * diagnoses. Failure events are collected first, and fewer than three end the evaluation. If the
 * newest success is later than the newest failure, the streak is reported as recovered. Otherwise
 * the error codes are counted, and the most frequent one selects a failure family that drives the
 * title, severity, tags and advice.
 */
#include "pipeline/CorrelationRule.h"
#include "rules/EvidenceItems.h"
#include "rules/JoinedText.h"
#include "rules/NewestTime.h"
#include "rules/windowsupdate/UpdateFailureFamily.h"
#include "signals/SystemEventsReader.h"
#include "signals/UpdateStatusReader.h"
#include "text/NumberText.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace telvora::rules {

namespace {

// The count is a double so that it can be compared with the computed threshold and turned into
// text without conversions.
struct CodeCount {
    std::string code;
    double count = 0;
};

// Both the provider and the id must be present and match, because event ids are unique only within
// a provider. Event 20 of this provider records a failed installation.
bool isUpdateFailure(const signals::EventEntry& e) {
    return e.providerName && *e.providerName == "Microsoft-Windows-WindowsUpdateClient" && e.id &&
           *e.id == 20;
}

// Distinct codes with their counts: highest count first, then code in character order.
std::vector<CodeCount> countCodes(const std::vector<std::optional<std::string>>& codes) {
    std::vector<CodeCount> counts;
    // Maps each code to its position in counts. Positions stay valid while the vector grows,
    // whereas pointers to its elements would not.
    std::unordered_map<std::string, std::size_t> index;
    for (const auto& code : codes) {
        if (!code) continue;
        // For a code seen before, emplace inserts nothing and returns the existing entry, so the
        // line that increments works for new and repeated codes alike.
        auto [it, inserted] = index.emplace(*code, counts.size());
        if (inserted) counts.push_back({*code, 0});
        ++counts[it->second].count;
    }
    // Sorting has to come after the counting, since it moves elements and makes the stored
    // positions stale. The tie-break on the code makes the front element independent of event
    // order: with two codes at 2 each, the smaller string wins.
    std::stable_sort(counts.begin(), counts.end(), [](const CodeCount& a, const CodeCount& b) {
        if (a.count != b.count) return a.count > b.count;
        return a.code < b.code;
    });
    return counts;
}

// Builds the low-severity result for a streak that a later success has ended. It carries no
// remediation, and the two times are attached to the evidence to show their order.
model::Diagnosis recovered(const std::string& updateId, const std::string& eventsId, double n,
                           const NewestTime& failure, const NewestTime& success) {
    model::Diagnosis d;
    d.id = "diagnosis.windowsUpdate.recoveredInstallationFailures";
    d.title = "Windows Update recovered after earlier installation failures";
    d.status = "attention";
    d.severity = "low";
    d.confidence = 92;
    d.summary = text::numberText(n) + " Windows Update installation failures were observed, but "
                                      "a later successful installation was recorded.";
    d.probableCause = "The earlier failure streak is no longer the newest Windows Update outcome "
                      "observed by Telvora.";
    d.userImpact = "Telvora found no evidence that the earlier failure streak is still the "
                   "current Windows Update operating state.";
    d.recommendedAction = "No Windows Update reset is recommended from this evidence alone. "
                          "Monitor future update attempts and investigate only if failures recur.";
    d.estimatedFixTime = "No immediate action";
    d.relatedSignalIds = {updateId, eventsId};
    d.category = "windowsUpdate";
    d.tags = {{"windows-update", "historical", "superseded", "recovered"}};
    d.evidence = {{numberEvidence(eventsId, "Earlier installation failures", n, failure.text()),
                   boolEvidence(eventsId, "Later successful installation", true, success.text())}};
    d.suppressesDiagnosisIds = {{"diagnosis.eventLog.recentSystemErrors"}};
    return d;
}

std::optional<model::Diagnosis> evaluate(const signals::SignalSet& signals) {
    const auto& update = signals::readUpdateStatus(signals);
    const auto& events = signals::readSystemEvents(signals);
    if (!update || !update->hasRawData || !events || !events->hasRawData) return std::nullopt;
    // A missing or disabled service is the explanation, and the dependency rule reports it.
    if (update->updateServiceExists == std::optional<bool>(false) ||
        update->updateServiceStartType == std::optional<std::string>("Disabled"))
        return std::nullopt;

    // Holds one entry per failure, empty when the event has no message or no code was found. Its
    // size is thus the number of failures, not of codes; skipping empty entries would lower the
    // total that the limits below rely on.
    std::vector<std::optional<std::string>> codes;
    NewestTime newestFailure;
    for (const auto& event : events->errorEvents) {
        if (!isUpdateFailure(event)) continue;
        newestFailure.consider(event.timeCreated);
        codes.push_back(event.message ? extractUpdateErrorCode(*event.message) : std::nullopt);
    }
    double n = static_cast<double>(codes.size());
    if (n < 3) return std::nullopt;

    NewestTime newestSuccess;
    for (const auto& event : events->successfulUpdateEvents)
        newestSuccess.consider(event.timeCreated);
    // Recovery needs a usable time on both sides and a strictly later success. With equal times,
    // or with either one missing, the streak is still treated as current. This check precedes the
    // classification, so a recovered streak never gets a failure family.
    if (newestFailure.instant() && newestSuccess.instant() &&
        *newestSuccess.instant() > *newestFailure.instant())
        return recovered(update->id, events->id, n, newestFailure, newestSuccess);

    std::vector<CodeCount> counts = countCodes(codes);
    std::optional<std::string> dominant;
    double k = 0;
    // The counts are empty when none of the failures yielded a code. The dominant code then stays
    // unset, its count stays 0 and the family becomes generic.
    if (!counts.empty()) {
        dominant = counts.front().code;
        k = counts.front().count;
    }
    UpdateFailureFamily family = updateFailureFamily(dominant);
    bool generic = family == UpdateFailureFamily::generic;
    // The dominant code must cover at least 60 percent of all failures, including those without a
    // code. With 4 failures, 4 * 0.6 = 2.4 rounds up, so 3 must share the code; with 3 failures, 2
    // are enough.
    bool consistent = dominant && k >= std::max(2.0, std::ceil(n * 0.6));
    // Three of four failures with 0X80070070 give 90 + 5 + 2 = 97. The same share of a code
    // outside the known families gives 95, and failures without any code stay at 84.
    double confidence =
        std::min(98.0, (dominant ? 90.0 : 84.0) + (consistent ? 5.0 : 0.0) + (generic ? 0.0 : 2.0));

    std::vector<std::string> tags = {"windows-update", "windows-update-failure",
                                     "windows-update-repeated-failure", "event-log"};
    // The generic family has an empty tag, which must not end up in the list.
    if (!generic) tags.emplace_back(updateFailureFamilyTag(family));
    std::vector<std::string> observed;
    // Entries follow the sorted order, so the dominant code comes first, for example "0X80070070
    // ×3".
    for (const auto& c : counts)
        observed.push_back(c.code + " ×" + text::numberText(c.count));

    bool servicing = family == UpdateFailureFamily::servicing;
    model::Diagnosis d;
    d.id = "diagnosis.windowsUpdate.repeatedInstallationFailures";
    d.title = servicing ? "Repeated Windows Update servicing failures detected"
                        : "Repeated Windows update installation failures detected";
    d.status = "problem";
    // Servicing, storage and service failures rank high; busy applications, update-agent errors
    // and generic failures rank medium.
    d.severity = servicing || family == UpdateFailureFamily::storage ||
                         family == UpdateFailureFamily::service
                     ? "high"
                     : "medium";
    d.confidence = confidence;
    std::string days = text::numberText(events->days);
    d.summary = dominant
                    ? text::numberText(n) + " installation failures were detected in the last " +
                          days + " days. " + *dominant + " occurred " + text::numberText(k) +
                          " time(s)."
                    : text::numberText(n) +
                          " Windows update installation failures were detected in the last " +
                          days + " days.";
    d.probableCause = updateFailureProbableCause(family, dominant);
    d.userImpact = "Affected security, quality, driver, or application updates may remain "
                   "incomplete and continue retrying in the background.";
    d.recommendedAction = std::string(updateFailureRecommendedAction(family));
    d.estimatedFixTime = servicing ? "10–30 minutes" : "5–15 minutes";
    d.relatedSignalIds = {update->id, events->id};
    d.category = "windowsUpdate";
    d.tags = std::move(tags);
    const std::string& e = events->id;
    d.evidence = {{
        textEvidence(update->id, "Update service", "Configured"),
        textEvidence(e, "Provider", "Microsoft-Windows-WindowsUpdateClient"),
        numberEvidence(e, "Event ID", 20),
        numberEvidence(e, "Occurrences", n, newestFailure.text()),
        textEvidence(e, "Dominant error code", dominant.value_or("Unavailable")),
        numberEvidence(e, "Dominant error occurrences", k),
        textEvidence(e, "Failure family", std::string(updateFailureFamilyName(family))),
        textEvidence(e, "Observed error codes",
                     observed.empty() ? "Unavailable" : joinTexts(observed, ", ")),
    }};
    // Both outcomes of this rule suppress the general event-log diagnosis, as these failures are
    // themselves entries among the system error events.
    d.suppressesDiagnosisIds = {{"diagnosis.eventLog.recentSystemErrors"}};
    return d;
}

} // namespace

pipeline::CorrelationRule repeatedUpdateFailuresRule() {
    return {"rule.windowsUpdate.repeatedInstallationFailures",
            "Repeated Windows Update installation failures",
            "Correlates Windows Update state with repeated installation failures and classifies "
            "the dominant failure family.",
            {signals::updateStatusSignalId, signals::systemEventsSignalId},
            evaluate};
}

} // namespace telvora::rules
