#pragma once

#include "pipeline/DiagnosticModule.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace telvora::pipeline {

struct RuntimeContributions {
    std::vector<const DiagnosticModule*> modules;
    std::vector<CollectorDescriptor> collectors;
    std::vector<CorrelationRule> correlationRules;
    std::vector<rootcause::RootCauseRule> rootCauseRules;
    std::vector<model::RemediationDefinition> remediationDefinitions;
};

// Modules by id. One registry per analysis; nothing outlives it. A module definition is
// immutable, so registries may share one.
class ModuleRegistry {
public:
    // Validates the module alone, then with every registered module; throws AnalysisError and
    // leaves the registry unchanged on the first fault.
    void registerModule(DiagnosticModule module);
    void registerModule(std::shared_ptr<const DiagnosticModule> module);
    const DiagnosticModule* get(std::string_view id) const;
    std::vector<const DiagnosticModule*> list() const;    // collated order of id
    std::vector<const DiagnosticModule*> enabled() const; // list() with enabledByDefault
    RuntimeContributions
    buildRuntimeContributions(const std::optional<std::vector<std::string>>& moduleIds = {}) const;

private:
    std::vector<std::shared_ptr<const DiagnosticModule>> modules_; // registration order
};

// A new registry holding module windows.
ModuleRegistry createDefaultModuleRegistry();

} // namespace telvora::pipeline
