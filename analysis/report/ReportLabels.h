/*
 * Declares the set of texts that the report's sections read through ReportContext, so that a
 * section picks a field and needs no language test of its own for fixed wording. The fields are
 * filled by position in both language tables, so a field added, moved or removed here needs the
 * same change at the same place in each table.
 */
#pragma once

#include <string_view>

namespace telvora::report {

// Every fixed text of the diagnostic report, one set per language.
struct ReportLabels {
    std::string_view reportTitle;
    std::string_view executiveSummary;
    std::string_view generated;
    std::string_view target;
    std::string_view scanId;
    std::string_view duration;
    std::string_view healthScore;
    std::string_view healthByDomain;
    std::string_view signalHealthNote;
    std::string_view priorityProblems;
    std::string_view otherFindings;
    std::string_view signals;
    std::string_view fixesAvailable;
    std::string_view confidence;
    std::string_view impact;
    std::string_view action;
    std::string_view estimatedTime;
    std::string_view reviewRequired;
    std::string_view noPriorityProblems;
    std::string_view beforeAfter;
    std::string_view improved;
    std::string_view regressed;
    std::string_view slightDegradation;
    std::string_view unchanged;
    // Stands before the signed score change in the outcome line.
    std::string_view healthDelta;
    std::string_view before;
    std::string_view after;
    std::string_view resolved;
    std::string_view newProblems;
    // Fills the box of resolved or new problems when its list is empty, so its French form must
    // agree with "problème".
    std::string_view none;
    // Shown with the description below it in place of the before/after figures when the report has
    // no comparison.
    std::string_view baselineOnly;
    std::string_view baselineDescription;
    std::string_view remediationHistory;
    std::string_view remediationEvidenceNote;
    std::string_view noRemediationExecuted;
    std::string_view noRemediationDescription;
    std::string_view remediationSucceeded;
    std::string_view remediationNeedsReview;
    std::string_view remediationFailed;
    std::string_view validation;
    std::string_view noPostFixScan;
    std::string_view technicalSummary;
    std::string_view technicalSummaryNote;
    std::string_view warnings;
    std::string_view criticals;
    std::string_view noSignals;
    std::string_view footer;
    std::string_view heldBelowHealthy; // followed by the finding's title
};

const ReportLabels& reportLabels(bool french);

} // namespace telvora::report
