/*
 * Keeps the registered modules and turns a selection of them into joined lists of collectors,
 * rules and remediation definitions. Registration checks a new module against all earlier ones
 * before storing it, and building contributions checks the selected set again. Both use the same
 * identifier check, a quick pass over sorted hashes that falls back to an ordered search when
 * something looks wrong. Faults are reported as AnalysisError.
 */
#include "pipeline/ModuleRegistry.h"

#include "modules/WindowsModule.h"
#include "pipeline/AnalysisError.h"
#include "text/Collation.h"
#include "text/TextCase.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace telvora::pipeline {
namespace {

// The first fault in module and list order: a blank identifier, or one seen before.
template <typename Item>
void throwFirstFault(const std::vector<const DiagnosticModule*>& modules,
                     const std::vector<Item> DiagnosticModule::*list, const char* kind) {
    // Holds views, not copies, so the trimmed ids must stay backed by strings in the modules while
    // the search runs.
    std::unordered_set<std::string_view> seen;
    for (const DiagnosticModule* module : modules) {
        for (const Item& item : module->*list) {
            const std::string_view id = text::trimText(item.id);
            if (id.empty())
                throw AnalysisError(std::string("Telvora ") + kind +
                                    " identifiers cannot be empty.");
            // Ids are compared after trimming, so "disk" and " disk " are duplicates.
            if (!seen.insert(id).second)
                throw AnalysisError(std::string("Duplicate Telvora ") + kind + ": " +
                                    std::string(id) + ".");
        }
    }
}

// Every analysis registers module windows again, so the check that passes is kept cheap: the
// trimmed ids are hashed, not copied, and only equal hashes or a blank id send it looking for
// the first fault in order.
template <typename Item>
void checkIdentifiers(const std::vector<const DiagnosticModule*>& modules,
                      const std::vector<Item> DiagnosticModule::*list, const char* kind,
                      std::vector<std::size_t>& hashes) {
    const std::hash<std::string_view> hash;
    // The caller's buffer is reused for all four kinds of item, which saves allocations but
    // requires clearing it first.
    hashes.clear();
    bool blank = false;
    for (const DiagnosticModule* module : modules) {
        for (const Item& item : module->*list) {
            const std::string_view id = text::trimText(item.id);
            blank = blank || id.empty();
            hashes.push_back(hash(id));
        }
    }
    // Sorting puts equal hashes side by side, so one pass over neighbours finds any repetition.
    std::sort(hashes.begin(), hashes.end());
    // Two different ids may share a hash. The slower search then compares the ids themselves,
    // finds no fault and returns normally.
    if (blank || std::adjacent_find(hashes.begin(), hashes.end()) != hashes.end())
        throwFirstFault(modules, list, kind);
}

// Each kind is checked separately, so a collector and a correlation rule may share an id. The
// order of the calls decides which fault is reported when there are several.
void validateIdentifiers(const std::vector<const DiagnosticModule*>& modules) {
    std::vector<std::size_t> hashes;
    checkIdentifiers(modules, &DiagnosticModule::collectors, "collector", hashes);
    checkIdentifiers(modules, &DiagnosticModule::correlationRules, "correlation rule", hashes);
    checkIdentifiers(modules, &DiagnosticModule::rootCauseRules, "root cause rule", hashes);
    checkIdentifiers(modules, &DiagnosticModule::remediationDefinitions, "remediation definition",
                     hashes);
}

} // namespace

void ModuleRegistry::registerModule(DiagnosticModule module) {
    registerModule(std::make_shared<const DiagnosticModule>(std::move(module)));
}

// The pointer must not be null, since it is dereferenced at once. Storage comes last, after each
// check that can throw, which is what keeps the registry unchanged on failure.
void ModuleRegistry::registerModule(std::shared_ptr<const DiagnosticModule> module) {
    if (text::isBlank(module->id)) throw AnalysisError("Telvora modules require a non-empty id.");
    if (text::isBlank(module->name))
        throw AnalysisError("Telvora module " + module->id + " requires a name.");
    if (text::isBlank(module->version))
        throw AnalysisError("Telvora module " + module->id + " requires a version.");
    if (get(module->id)) throw AnalysisError("Duplicate Telvora module: " + module->id + ".");
    std::vector<const DiagnosticModule*> all;
    for (const auto& registered : modules_)
        all.push_back(registered.get());
    // The new module goes last, so when its id clashes with an earlier one, the search meets the
    // registered item first.
    all.push_back(module.get());
    validateIdentifiers(all);
    modules_.push_back(std::move(module));
}

// Compares ids exactly, so letter case and surrounding spaces count. The returned pointer belongs
// to the registry, and null means that no module has this id.
const DiagnosticModule* ModuleRegistry::get(std::string_view id) const {
    for (const auto& module : modules_)
        if (module->id == id) return module.get();
    return nullptr;
}

std::vector<const DiagnosticModule*> ModuleRegistry::list() const {
    std::vector<const DiagnosticModule*> out;
    for (const auto& module : modules_)
        out.push_back(module.get());
    // Ids that collate as equal keep their registration order.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto* a, const auto* b) { return text::collatedLess(a->id, b->id); });
    return out;
}

std::vector<const DiagnosticModule*> ModuleRegistry::enabled() const {
    std::vector<const DiagnosticModule*> out;
    for (const DiagnosticModule* module : list())
        if (module->enabledByDefault) out.push_back(module);
    return out;
}

// No value selects the enabled modules in collated order, whereas an empty list selects none.
// Requested ids keep the caller's order, which also becomes the order of the joined lists.
RuntimeContributions ModuleRegistry::buildRuntimeContributions(
    const std::optional<std::vector<std::string>>& moduleIds) const {
    RuntimeContributions contributions;
    if (moduleIds) {
        for (const auto& id : *moduleIds) {
            const DiagnosticModule* module = get(id);
            if (!module) throw AnalysisError("Unknown Telvora module: " + id + ".");
            contributions.modules.push_back(module);
        }
    } else {
        contributions.modules = enabled();
    }
    // Registered modules have already passed this check together, so what it can still catch is an
    // id requested twice: the module's items would then appear twice and count as duplicates.
    validateIdentifiers(contributions.modules);
    // The lists are copies, but the module pointers still refer to definitions held by the
    // registry.
    for (const DiagnosticModule* module : contributions.modules) {
        auto append = [](auto& to, const auto& from) {
            to.insert(to.end(), from.begin(), from.end());
        };
        append(contributions.collectors, module->collectors);
        append(contributions.correlationRules, module->correlationRules);
        append(contributions.rootCauseRules, module->rootCauseRules);
        append(contributions.remediationDefinitions, module->remediationDefinitions);
    }
    return contributions;
}

ModuleRegistry createDefaultModuleRegistry() {
    ModuleRegistry registry;
    // Built once: the definition never changes, and building it costs more than a small analysis.
    static const auto windows = std::make_shared<const DiagnosticModule>(modules::windowsModule());
    // Registries share this definition through the pointer, but its identifiers are validated
    // again for each new registry.
    registry.registerModule(windows);
    return registry;
}

} // namespace telvora::pipeline
