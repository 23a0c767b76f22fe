/*
 * Reports a system drive that is running out of free space. The free percentage decides whether
 * there is a finding, then percentage and gigabytes together decide how serious it is. The result
 * also carries a remediation id, a category and tags.
 */
#include "pipeline/CorrelationRule.h"
#include "signals/SystemDriveReader.h"
#include "text/NumberText.h"

namespace telvora::rules {

namespace {

std::optional<model::Diagnosis> evaluate(const signals::SignalSet& signals) {
    const auto& drive = signals::readSystemDrive(signals);
    if (!drive || !drive->hasRawData) return std::nullopt;
    // An unknown percentage counts as fully free, since a default of 0 would report a nearly full
    // drive on missing data.
    double percent = drive->freeSpacePercent.value_or(100);
    if (percent > 10) return std::nullopt;
    // The gigabyte test is reached only at 10 percent free or less, so it can raise the severity
    // but not cause a finding. With 8 percent free, 9 GB left is critical and 40 GB left is not.
    bool critical = percent <= 5 || drive->freeSpaceGb <= 10;

    model::Diagnosis d;
    // SystemResourcePressureRule.cpp names this id for suppression, so both strings must agree.
    d.id = "diagnosis.storage.lowSystemDriveSpace";
    d.title = critical ? "System drive is critically low on free space"
                       : "System drive free space is low";
    d.status = "problem";
    d.severity = critical ? "high" : "medium";
    d.confidence = critical ? 95 : 88;
    d.summary =
        "Drive " + drive->drive + " has only " + text::numberText(drive->freeSpaceGb) + " GB free.";
    d.probableCause = "Temporary files, Windows Update cache, application data, or user files "
                      "may be consuming the system drive.";
    d.userImpact =
        "Windows may become slower, updates may fail, and applications may behave unpredictably.";
    d.recommendedAction =
        "Clean temporary files and Windows Update cache, then re-check available disk space.";
    d.estimatedFixTime = "3–5 minutes";
    d.remediationId = "storage.cleanupTemporaryFiles";
    d.relatedSignalIds = {drive->id};
    d.category = "storage";
    d.tags = {{"storage", "system-drive", "low-free-space", "low-system-drive-space"}};
    return d;
}

} // namespace

pipeline::CorrelationRule lowSystemDriveSpaceRule() {
    return {"rule.storage.lowSystemDriveSpace",
            "Low system drive space",
            "Detects critically low free space on the system drive.",
            {signals::systemDriveSignalId},
            evaluate};
}

} // namespace telvora::rules
