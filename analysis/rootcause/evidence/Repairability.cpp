/*
 * Reads from a diagnosis's id and tags whether the damage it reports can be repaired, and tells
 * when two such readings contradict each other.
 */
#include "rootcause/evidence/Repairability.h"

#include "text/TextCase.h"

#include <algorithm>

namespace telvora::rootcause {

namespace {

// Compares whole tags, so "non-repairable" does not count as "repairable".
bool hasExactTag(const model::Diagnosis& diagnosis, const char* tag) {
    return diagnosis.tags &&
           std::find(diagnosis.tags->begin(), diagnosis.tags->end(), tag) != diagnosis.tags->end();
}

} // namespace

Repairability repairabilityOf(const model::Diagnosis& diagnosis) {
    const std::string id = text::lowerForComparison(diagnosis.id);
    // Id and tag are tested together for the negative before the positive is tried, so an id
    // containing "repairable" with the tag "non-repairable" still gives nonRepairable.
    if (id.find("nonrepairable") != std::string::npos || hasExactTag(diagnosis, "non-repairable"))
        return Repairability::nonRepairable;
    if (id.find("repairable") != std::string::npos || hasExactTag(diagnosis, "repairable"))
        return Repairability::repairable;
    return Repairability::unknown;
}

bool repairabilityConflicts(Repairability a, Repairability b) {
    return a != Repairability::unknown && b != Repairability::unknown && a != b;
}

} // namespace telvora::rootcause
