/*
 * Decides whether a diagnosis can be the source or target of a root cause rule, and collects the
 * evidence ids for a matched pair. Small tests on tags, category and severity are combined into
 * named conditions that the rules call from their match functions. Nothing here keeps state, and a
 * diagnosis without tags or category fails the tests that need them.
 */
#include "rootcause/rules/RuleConditions.h"

#include "rootcause/DiagnosisSignals.h"
#include "text/Collation.h"
#include "text/DistinctValues.h"
#include "text/TextCase.h"

namespace telvora::rootcause::rules {

bool hasTag(const model::Diagnosis& d, std::string_view tag) {
    if (!d.tags) return false;
    // Just the stored tag is normalised; the argument is compared as given, so an upper-case
    // letter in it would match nothing.
    for (const auto& t : *d.tags)
        if (text::trimmedLower(t) == tag) return true;
    return false;
}

bool hasAnyTag(const model::Diagnosis& d, std::initializer_list<std::string_view> tags) {
    for (const auto tag : tags)
        if (hasTag(d, tag)) return true;
    return false;
}

bool hasCategory(const model::Diagnosis& d, std::string_view category) {
    // Both sides are lowered, since callers pass mixed-case names such as windowsUpdate.
    return d.category && text::trimmedLower(*d.category) == text::lowerForComparison(category);
}

bool hasSeverity(const model::Diagnosis& d, std::initializer_list<std::string_view> severities) {
    // Severities compare exactly, without trimming or lower-casing.
    for (const auto severity : severities)
        if (d.severity == severity) return true;
    return false;
}

bool isStoreCorruptionSource(const model::Diagnosis& d) {
    // The corruption tag suffices at any severity, while component-store alone needs high or
    // critical.
    return hasAnyTag(d, {"component-store", "component-store-corruption"}) &&
           (hasTag(d, "component-store-corruption") || hasSeverity(d, {"high", "critical"}));
}

namespace {

bool hasUpdateFailureTag(const model::Diagnosis& d) {
    return hasAnyTag(d, {"windows-update-failure", "windows-update-repeated-failure",
                         "windows-update-critical"});
}

} // namespace

bool isUpdateFailureTarget(const model::Diagnosis& d) {
    return hasUpdateFailureTag(d) && hasCategory(d, "windowsUpdate");
}

bool isBroadUpdateTarget(const model::Diagnosis& d) {
    const bool aboutUpdate = hasTag(d, "windows-update") || hasUpdateFailureTag(d) ||
                             hasCategory(d, "windowsUpdate") || hasCategory(d, "windows-update");
    // Category windowsUpdate with severity medium isn't enough without a failure tag; with high it
    // is.
    return aboutUpdate && (hasUpdateFailureTag(d) || hasSeverity(d, {"high", "critical"}));
}

bool isServicingTarget(const model::Diagnosis& d) {
    return hasAnyTag(d, {"servicing", "servicing-failure", "cbs", "dism", "sfc"}) &&
           (hasTag(d, "servicing-failure") || hasSeverity(d, {"high", "critical"}));
}

std::vector<std::string> matchEvidenceIds(const model::Diagnosis& source,
                                          const model::Diagnosis& target) {
    std::vector<std::string> ids = diagnosisSignalIds(source);
    appendDiagnosisSignalIds(ids, target);
    // Signals shared by both ends stay once, and sorting makes the result independent of the order
    // in which they were gathered.
    ids = text::distinctValues(ids);
    text::sortCodeUnits(ids);
    return ids;
}

} // namespace telvora::rootcause::rules
