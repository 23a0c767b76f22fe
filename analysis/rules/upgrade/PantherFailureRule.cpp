/*
 * Turns a Panther analysis signal into at most one diagnosis of why a Windows upgrade failed.
 * evaluate reads the signal, returns nothing when there is no failure to report, and otherwise
 * picks one FailureClass by a fixed priority. That class supplies the id, severity and main texts,
 * while tags, confidence and evidence are built from what the signal holds, including causes that
 * did not win. pantherFailureRule hands evaluate and the signal id it needs to the correlation
 * pipeline.
 */
#include "pipeline/CorrelationRule.h"
#include "rules/EvidenceItems.h"
#include "rules/JoinedText.h"
#include "signals/PantherAnalysisReader.h"
#include "text/DistinctValues.h"
#include "text/TextCase.h"

#include <algorithm>

namespace telvora::rules {

namespace {

// Holds the fixed part of a diagnosis. The pointers refer to string literals, which live for the
// whole program, so evaluate can work with a reference to an entry and copy the texts when it
// fills in the diagnosis.
struct FailureClass {
    const char* id;
    const char* title;
    const char* severity;
    const char* summary;
    const char* probableCause;
    const char* recommendedAction;
    const char* estimatedFixTime;
};

// Shared by the rollback and generic classes, which know that Setup failed but not why.
constexpr const char* setupPhaseCause =
    "Windows Setup failed in one of its upgrade phases; the Panther error code, phase, and "
    "operation provide the best next investigation path.";
constexpr const char* setupPhaseAction =
    "Review the reported Panther error code, setup phase, and operation, correct the underlying "
    "issue, then retry the upgrade.";

const FailureClass driverClass = {
    "diagnosis.upgrade.pantherDriverFailure",
    "Windows upgrade failed during driver processing",
    "high",
    "Panther indicates a driver-related Windows upgrade failure.",
    "A driver is incompatible with the target Windows version or failed during driver migration "
    "or installation.",
    "Identify the driver referenced by Panther, update or remove the incompatible driver, then "
    "retry the upgrade.",
    "15–45 minutes"};
const FailureClass storageClass = {
    "diagnosis.upgrade.pantherInsufficientStorage",
    "Windows upgrade failed because available storage is insufficient",
    "high",
    "Panther indicates insufficient disk space during Windows Setup.",
    "Windows Setup could not reserve or use enough free space to stage and complete the upgrade.",
    "Free space on the system drive, remove unnecessary temporary or update files, then retry the "
    "upgrade.",
    "5–20 minutes"};
const FailureClass compatibilityClass = {
    "diagnosis.upgrade.pantherCompatibilityBlock",
    "Windows upgrade is blocked by compatibility",
    "high",
    "Windows Setup recorded a compatibility block.",
    "A device, driver, application, or system requirement is incompatible with the target Windows "
    "version.",
    "Review the Panther and CompatData evidence, resolve the blocking application, driver, or "
    "requirement, then rerun compatibility assessment.",
    "15–60 minutes"};
const FailureClass servicingClass = {
    "diagnosis.upgrade.pantherServicingFailure",
    "Windows upgrade failed during servicing",
    "high",
    "Panther indicates a servicing or component-processing failure during Windows Setup.",
    "The upgrade encountered a servicing stack, package, or Windows component problem while "
    "preparing or applying the new operating system.",
    "Validate the Component Store with DISM and CBS evidence before retrying the Windows upgrade.",
    "15–45 minutes"};
const FailureClass rollbackClass = {
    "diagnosis.upgrade.pantherRollback",
    "Windows upgrade failed and rolled back",
    "high",
    "Windows Setup entered rollback after a failed upgrade attempt.",
    setupPhaseCause,
    setupPhaseAction,
    "15–60 minutes"};
const FailureClass genericClass = {
    "diagnosis.upgrade.pantherFailure",
    "Windows upgrade failure detected in Panther logs",
    "medium",
    "Panther contains a recent Windows Setup failure that is not yet mapped to a more specific "
    "cause.",
    setupPhaseCause,
    setupPhaseAction,
    "15–60 minutes"};

bool contains(const std::vector<std::string>& values, std::string_view value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Returns null for a phase without a tag; the caller must check, since building a string from a
// null pointer is undefined behaviour. Such a phase still appears in the evidence.
const char* phaseTag(const std::string& phase) {
    std::string p = text::lowerForComparison(phase);
    if (p == "safeos") return "upgrade-safeos";
    if (p == "firstboot") return "upgrade-firstboot";
    if (p == "secondboot") return "upgrade-secondboot";
    if (p == "oobe") return "upgrade-oobe";
    if (p == "downlevel") return "upgrade-downlevel";
    return nullptr;
}

std::optional<model::Diagnosis> evaluate(const signals::SignalSet& signals) {
    auto panther = signals::readPantherAnalysis(signals);
    if (!panther || !panther->hasRawData || panther->status == "ok" || panther->status == "unknown")
        return std::nullopt;
    // A missing state becomes empty text and matches none of the quiet states below, so the
    // analysis goes on and can still end in the generic class. An unfamiliar state is treated the
    // same way.
    const std::string state = panther->state.value_or("");
    if (panther->state &&
        (state == "healthy" || state == "noRecentUpgradeEvidence" || state == "executionFailed"))
        return std::nullopt;

    const auto& codes = panther->errorCodes;
    // Driver, storage and compatibility causes can come from the reader's flag or from a known
    // error code. contains compares exact text, so a code matches only in the upper-case 0X form.
    bool driver = panther->driverFailure || contains(codes, "0XC1900101");
    bool storage = panther->insufficientStorage || contains(codes, "0X80070070");
    bool compatibility = panther->compatibilityBlock || contains(codes, "0XC1900208") ||
                         contains(codes, "0XC1900200");
    bool servicing = panther->servicingFailure;
    bool rollback = panther->rollbackDetected || (panther->state && state == "rollbackFailure");
    // Rollback does not count as specific: it says how the attempt ended, not what caused it, so
    // alone it keeps the lower base confidence.
    bool specific = driver || storage || compatibility || servicing;
    // The first match wins. With both a driver and a storage cause the diagnosis is the driver
    // one, but both tags are added below.
    const FailureClass& chosen = driver          ? driverClass
                                 : storage       ? storageClass
                                 : compatibility ? compatibilityClass
                                 : servicing     ? servicingClass
                                 : rollback      ? rollbackClass
                                                 : genericClass;

    std::vector<std::string> tags = {"panther", "windows-upgrade", "upgrade-failure"};
    if (driver) tags.emplace_back("upgrade-driver-failure");
    if (storage) tags.emplace_back("upgrade-storage-block");
    if (compatibility) tags.emplace_back("upgrade-compatibility-block");
    if (servicing) tags.emplace_back("upgrade-servicing-failure");
    if (rollback) tags.emplace_back("upgrade-rollback");
    for (const auto& phase : panther->phases)
        if (const char* tag = phaseTag(phase)) tags.emplace_back(tag);

    bool driverFiles = !panther->drivers.empty() || !panther->infFiles.empty();
    // With codes, phases, driver files and a rollback, a specific class reaches 88 + 4 + 3 + 4 + 2
    // = 101, which the limit further down cuts to 99. Without a specific cause the most is 78 + 13
    // = 91.
    double confidence = specific ? 88 : 78;
    if (!codes.empty()) confidence += 4;
    if (!panther->phases.empty()) confidence += 3;
    if (driverFiles) confidence += 4;
    if (rollback) confidence += 2;

    std::vector<std::string> key;
    if (!codes.empty()) key.push_back("code " + codes.front());
    if (!panther->phases.empty()) key.push_back("phase " + panther->phases.front());
    // A named driver is preferred to an INF file, so the sentence mentions just one of them; both
    // lists still go into the evidence in full.
    if (!panther->drivers.empty())
        key.push_back("driver " + panther->drivers.front());
    else if (!panther->infFiles.empty())
        key.push_back("driver package " + panther->infFiles.front());

    const std::string& id = panther->id;
    std::vector<model::EvidenceItem> evidence = {
        numberEvidence(id, "Failure lines", panther->failureLineCount)};
    // Captures id and evidence by reference, so it has to be used before evidence is moved into
    // the diagnosis. Empty lists add no entry, so positions after the first are not fixed.
    auto listItem = [&](const char* label, const std::vector<std::string>& values) {
        if (!values.empty()) evidence.push_back(textEvidence(id, label, joinTexts(values, ", ")));
    };
    listItem("Error codes", codes);
    listItem("Setup phase", panther->phases);
    listItem("Operation", panther->operations);
    listItem("Drivers", panther->drivers);
    listItem("INF files", panther->infFiles);
    if (!panther->analyzedLogs.empty()) {
        // The first entry is taken as the newest log, so this relies on the order in which the
        // reader delivers them.
        const signals::PantherLog& newest = panther->analyzedLogs.front();
        if (newest.path && !newest.path->empty())
            evidence.push_back(
                textEvidence(id, "Newest Panther log", *newest.path, newest.lastWriteTime));
    }

    model::Diagnosis d;
    d.id = chosen.id;
    d.title = chosen.title;
    d.status = "problem";
    d.severity = chosen.severity;
    d.confidence = std::min(99.0, confidence);
    d.summary = key.empty()
                    ? std::string(chosen.summary)
                    : std::string(chosen.summary) + " Key evidence: " + joinTexts(key, ", ") + ".";
    d.probableCause = chosen.probableCause;
    d.userImpact = "The Windows feature update or in-place upgrade may fail, roll back, or remain "
                   "blocked until the underlying condition is corrected.";
    d.recommendedAction = chosen.recommendedAction;
    d.estimatedFixTime = chosen.estimatedFixTime;
    d.relatedSignalIds = {id};
    d.category = "upgrade";
    // Phases that differ only in case, such as SafeOS and safeos, yield the same tag twice, so
    // duplicates are removed here.
    d.tags = text::distinctValues(tags);
    d.evidence = std::move(evidence);
    return d;
}

} // namespace

pipeline::CorrelationRule pantherFailureRule() {
    return {"rule.upgrade.pantherFailure",
            "Windows upgrade Panther failure analysis",
            "Interprets recent Panther and rollback evidence to identify the most probable Windows "
            "upgrade failure class.",
            {signals::pantherAnalysisSignalId},
            evaluate};
}

} // namespace telvora::rules
