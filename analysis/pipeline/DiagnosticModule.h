/*
 * Describes a diagnostic module as plain data: its identity, the collectors it names, and the
 * rules and remediation definitions it contributes to an analysis.
 */
#pragma once

#include "model/Remediation.h"
#include "pipeline/CorrelationRule.h"
#include "rootcause/RootCauseRule.h"

#include <string>
#include <vector>

namespace telvora::pipeline {

struct CollectorDescriptor {
    std::string id;
    std::string name;
    std::string source;
};

struct DiagnosticModule {
    std::string id;
    std::string name;
    std::string version;
    // Matters only when no module ids are requested; a disabled module can still be selected by
    // id.
    bool enabledByDefault = true;
    std::vector<CollectorDescriptor> collectors;
    std::vector<CorrelationRule> correlationRules;
    std::vector<rootcause::RootCauseRule> rootCauseRules;
    std::vector<model::RemediationDefinition> remediationDefinitions;
};

} // namespace telvora::pipeline
