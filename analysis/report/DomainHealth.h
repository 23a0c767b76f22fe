#pragma once

#include "model/AnalysisResult.h"

#include <string>
#include <string_view>
#include <vector>

namespace telvora::report {

struct DomainHealth {
    std::string source;
    double score = 100;
    std::string_view state; // "critical", "warning" or "healthy"
    bool operator==(const DomainHealth&) const = default;
};

// How much an active finding lowers the health of its domains.
double domainWeight(const model::Diagnosis& finding);

// The interpreted health of each signal source of the scan, weakest first, at most eight.
std::vector<DomainHealth> domainHealth(const model::AnalysisResult& scan);

} // namespace telvora::report
