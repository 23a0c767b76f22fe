/*
 * Builds one servicing diagnosis from the recent CBS.log errors signal. Four indicators read from
 * the signal steer nearly everything: corruption, missing repair source, failed system file repair
 * and recurrence. The helpers turn them into title and cause, while evaluate derives severity,
 * confidence, tags and advice from the same values, so a change to one indicator's meaning has to
 * be followed through all of them.
 */
#include "pipeline/CorrelationRule.h"
#include "rules/EvidenceItems.h"
#include "rules/JoinedText.h"
#include "rules/servicing/ValueCountText.h"
#include "signals/CbsRecentErrorsReader.h"
#include "text/NumberText.h"

#include <algorithm>

namespace telvora::rules {

namespace {

// The first true flag wins, so the order ranks the causes: with both s and r set, the title speaks
// of corruption and recurrence shows only elsewhere.
std::string titleOf(bool s, bool m, bool f, bool r) {
    if (s) return "CBS detected Windows servicing corruption";
    if (m) return "CBS detected a missing Windows repair source";
    if (f) return "CBS detected Windows component repair failures";
    if (r) return "CBS detected recurring Windows servicing failures";
    return "Recent Windows servicing failures were found in CBS.log";
}

// Joins the parts that have data with "; " and closes with a full stop; the line count comes first
// and is the one part that is always there.
std::string summaryOf(const signals::CbsRecentErrorsSignal& c) {
    double lines = c.relevantLineCount;
    std::vector<std::string> parts = {text::numberText(lines) + " actionable CBS log line" +
                                      (lines != 1 ? "s" : "") +
                                      " were found in the recent analysis window"};
    if (!c.errorCodes.empty())
        parts.push_back("dominant error codes: " + valueCountText(c.errorCodes));
    // Packages are named only when no KB article is known, so the summary carries one of the two
    // at most; the evidence lists both.
    if (!c.kbArticles.empty())
        parts.push_back("related updates: " + valueCountText(c.kbArticles));
    else if (!c.packages.empty())
        parts.push_back("related packages: " + valueCountText(c.packages));
    if (c.recurringErrors) parts.push_back("the failure pattern is recurring");
    return joinTexts(parts, "; ") + ".";
}

// Unlike the title, this names each cause that applies: s and f together give two phrases joined
// by "; ". Recurrence matters only when none of s, m and f is set.
std::string probableCauseOf(bool s, bool m, bool f, bool r) {
    std::vector<std::string> phrases;
    if (s) phrases.emplace_back("Component Store corruption or damaged servicing payloads");
    if (m) phrases.emplace_back("missing or unavailable Windows repair source files");
    if (f) phrases.emplace_back("protected Windows components that CBS could not repair");
    if (!phrases.empty()) return joinTexts(phrases, "; ");
    return r ? "a recurring Windows servicing package or component resolution failure"
             : "a recent Windows servicing operation that did not complete normally";
}

std::optional<model::Diagnosis> evaluate(const signals::SignalSet& signals) {
    auto cbs = signals::readCbsRecentErrors(signals);
    // All of these must pass before a diagnosis is raised. A missing state compares unequal to
    // "recentFailures" and so also ends here, and a zero line count never reaches the texts below.
    if (!cbs || !cbs->hasRawData || cbs->status == "ok" || cbs->status == "unknown" ||
        cbs->state != std::optional<std::string>("recentFailures") || cbs->relevantLineCount == 0)
        return std::nullopt;
    bool s = cbs->corruptionIndicators;
    bool m = cbs->repairSourceMissing;
    bool f = cbs->systemFileRepairFailure;
    bool r = cbs->recurringErrors;
    double lines = cbs->relevantLineCount;
    bool repairable = s || m || f;

    // Starts at 80 and adds points for each kind of support. Three lines, recurrence and an error
    // code give 80 + 3 + 4 + 3 = 90.
    double confidence = 80;
    if (lines >= 3) confidence += 3;
    if (r) confidence += 4;
    if (!cbs->errorCodes.empty()) confidence += 3;
    if (s) confidence += 5;
    if (m) confidence += 4;
    if (f) confidence += 4;
    if (!cbs->affectedFiles.empty()) confidence += 2;

    std::vector<std::string> tags = {"cbs", "cbs-recent-failure", "servicing", "servicing-failure"};
    if (s) {
        tags.emplace_back("component-store");
        tags.emplace_back("component-store-corruption");
    }
    if (m) tags.emplace_back("repair-source-missing");
    if (f) tags.emplace_back("system-file-repair-failure");

    model::Diagnosis d;
    d.id = "diagnosis.servicing.cbsRecentFailures";
    d.title = titleOf(s, m, f, r);
    d.status = "problem";
    // Corruption is critical only alongside a missing source or a failed file repair. Any single
    // indicator, recurrence included, gives high, and none gives medium.
    d.severity = s && (m || f) ? "critical" : (s || m || f || r) ? "high" : "medium";
    // With every bonus the sum is 105, so the cap holds it at 98.
    d.confidence = std::min(98.0, confidence);
    d.summary = summaryOf(*cbs);
    d.probableCause = probableCauseOf(s, m, f, r);
    d.userImpact = "Windows Update, optional features, system file repair, and future Windows "
                   "servicing operations may fail or remain incomplete.";
    // A missing source is tested first because its advice includes checking the source, which
    // matters even when corruption is present too.
    d.recommendedAction =
        m ? "Run DISM RestoreHealth and verify that Windows can access a valid repair source "
            "before retrying the failed servicing operation."
        : (s || f) ? "Repair the Component Store with DISM RestoreHealth, then validate protected "
                     "system files and rerun Telvora."
                   : "Review the recurring CBS error code or package, then rerun the affected "
                     "Windows servicing operation after the underlying cause is corrected.";
    d.estimatedFixTime = repairable ? "10–30 minutes" : "5–20 minutes";
    // Recurrence alone offers no remediation, since repairable covers only s, m and f.
    if (repairable) d.remediationId = "componentStore.restoreHealth";
    d.relatedSignalIds = {cbs->id};
    d.category = "windowsUpdate";
    d.tags = std::move(tags);
    const std::string& id = cbs->id;
    // An empty timestamp is treated like a missing one, so the line-count item gets no time and
    // the last evidence row reads "Unknown".
    std::optional<std::string> latest = cbs->latestRelevantAt && !cbs->latestRelevantAt->empty()
                                            ? cbs->latestRelevantAt
                                            : std::nullopt;
    // The rows are fixed: a list without entries still gets its row, with the text "None
    // extracted".
    d.evidence = {{
        numberEvidence(id, "Recent actionable CBS lines", lines, latest),
        boolEvidence(id, "Recurring failures", r),
        textEvidence(id, "Error codes", valueCountText(cbs->errorCodes)),
        textEvidence(id, "Packages", valueCountText(cbs->packages)),
        textEvidence(id, "KB articles", valueCountText(cbs->kbArticles)),
        textEvidence(id, "Affected files", valueCountText(cbs->affectedFiles)),
        textEvidence(id, "Recurring signatures", valueCountText(cbs->recurringSignatures)),
        boolEvidence(id, "Repair source missing", m),
        boolEvidence(id, "System file repair failure", f),
        boolEvidence(id, "Corruption indicators", s),
        textEvidence(id, "Latest CBS evidence", latest.value_or("Unknown")),
    }};
    return d;
}

} // namespace

pipeline::CorrelationRule cbsRecentFailuresRule() {
    return {"rule.servicing.cbsRecentFailures",
            "Recent CBS servicing failures",
            "Turns recent actionable CBS.log evidence into an explainable Windows servicing "
            "diagnosis.",
            {signals::cbsRecentErrorsSignalId},
            evaluate};
}

} // namespace telvora::rules
