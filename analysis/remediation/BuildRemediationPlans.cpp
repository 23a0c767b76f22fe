/*
 * Turns the remediation ids named by diagnoses and problems into a sorted list of plans. The
 * registry is first indexed by trimmed id, then the callers of each id are collected in a table,
 * and each table entry becomes one plan by a lookup in the index. Ids are trimmed on both sides,
 * so " x " and "x" meet in the same plan. A definition that nobody names gives no plan.
 */
#include "remediation/BuildRemediationPlans.h"

#include "pipeline/AnalysisError.h"
#include "remediation/PlanAvailability.h"
#include "text/Collation.h"
#include "text/DistinctValues.h"
#include "text/TextCase.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace telvora::remediation {

namespace {

using DefinitionIndex = std::unordered_map<std::string, const model::RemediationDefinition*>;

// The index points into the registry, so the vector must outlive it and must not change meanwhile.
// Ids that differ only in outer blanks count as duplicates and throw.
DefinitionIndex indexDefinitions(const std::vector<model::RemediationDefinition>& registry) {
    DefinitionIndex index;
    for (const auto& definition : registry) {
        std::string id(text::trimText(definition.id));
        if (id.empty())
            throw pipeline::AnalysisError("Remediation definitions require a non-empty id.");
        if (!index.emplace(id, &definition).second)
            throw pipeline::AnalysisError("Duplicate remediation definition: " + id + ".");
    }
    return index;
}

// The callers of each remediation id, ids kept in the order first met.
struct Callers {
    std::string remediationId;
    std::vector<std::string> diagnosisIds;
    std::vector<std::string> problemIds;
};

class CallerTable {
public:
    Callers& of(std::string_view rawRemediationId) {
        std::string id(text::trimText(rawRemediationId));
        // The map stores positions, not pointers, because growing the vector moves its entries.
        // The size before the push is the new entry's position; for a known id the emplace changes
        // nothing. The returned reference holds only until the next id is added.
        auto [it, added] = positions_.emplace(id, callers_.size());
        if (added) callers_.push_back({id, {}, {}});
        return callers_[it->second];
    }
    std::vector<Callers>& entries() { return callers_; }

private:
    std::vector<Callers> callers_;
    std::unordered_map<std::string, std::size_t> positions_;
};

std::vector<std::string> codeUnitSet(const std::vector<std::string>& ids) {
    auto set = text::distinctValues(ids);
    text::sortCodeUnits(set);
    return set;
}

// The definition is copied, so the plan does not depend on the registry afterwards. An id without
// a definition still gets a plan, marked "unsupported" and with a reason of its own.
model::RemediationPlan planFor(const Callers& callers, const DefinitionIndex& index) {
    model::RemediationPlan plan;
    plan.id = "remediation-plan." + callers.remediationId;
    plan.remediationId = callers.remediationId;
    auto found = index.find(callers.remediationId);
    if (found != index.end()) {
        plan.definition = *found->second;
        plan.availability = found->second->availability;
        plan.reasonUnavailable = reasonUnavailable(plan.availability);
    } else {
        plan.availability = "unsupported";
        plan.reasonUnavailable = std::string(noDefinitionReason);
    }
    plan.diagnosisIds = codeUnitSet(callers.diagnosisIds);
    plan.problemIds = codeUnitSet(callers.problemIds);
    return plan;
}

} // namespace

std::vector<model::RemediationPlan>
buildRemediationPlans(const std::vector<model::Diagnosis>& diagnoses,
                      const std::vector<model::Problem>& problems,
                      const std::vector<model::RemediationDefinition>& registry) {
    // Built before any caller is looked at, so a bad registry throws even when no plan is needed.
    const DefinitionIndex index = indexDefinitions(registry);

    CallerTable table;
    for (const auto& diagnosis : diagnoses)
        if (diagnosis.remediationId && !text::isBlank(*diagnosis.remediationId))
            table.of(*diagnosis.remediationId).diagnosisIds.push_back(diagnosis.id);
    for (const auto& problem : problems)
        for (const auto& remediationId : problem.remediationIds)
            if (!text::isBlank(remediationId))
                table.of(remediationId).problemIds.push_back(problem.id);

    std::vector<model::RemediationPlan> plans;
    for (const auto& callers : table.entries())
        plans.push_back(planFor(callers, index));
    // Availability decides first and the collated id second, so "available" with id "z" precedes
    // "planned" with id "a". Ids that collate as equal stay in the order first met, diagnoses
    // before problems.
    std::stable_sort(plans.begin(), plans.end(), [](const auto& a, const auto& b) {
        int rankA = availabilityRank(a.availability);
        int rankB = availabilityRank(b.availability);
        if (rankA != rankB) return rankA < rankB;
        return text::collatedLess(a.remediationId, b.remediationId);
    });
    return plans;
}

} // namespace telvora::remediation
