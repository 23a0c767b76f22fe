#pragma once

#include "model/Diagnosis.h"
#include "rootcause/RootCauseEdge.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace telvora::rootcause {

struct DeduplicatedDiagnosis {
    model::Diagnosis diagnosis; // the representative, unchanged
    std::vector<std::string> duplicateDiagnosisIds;
    std::optional<std::string> reason; // absent for a group of one
};

struct DeduplicationResult {
    std::vector<DeduplicatedDiagnosis> diagnoses;
    std::vector<RootCauseEdge> duplicateEdges;
    std::size_t originalDiagnosisCount = 0;
    std::size_t deduplicatedDiagnosisCount = 0;
};

// Groups diagnoses that are duplicates by identity, explicit suppression or technical
// fingerprint; one representative per group, a "duplicate_of" edge for every other member.
DeduplicationResult deduplicateDiagnoses(const std::vector<model::Diagnosis>& diagnoses);

// The same grouping over borrowed diagnoses, each representative named by its position in the
// input rather than copied.
struct DuplicateGroup {
    std::size_t representative = 0;
    std::vector<std::string> duplicateDiagnosisIds;
    std::optional<std::string> reason; // absent for a group of one
};
struct DuplicateGrouping {
    std::vector<DuplicateGroup> groups; // collated order of the representatives' ids
    std::vector<RootCauseEdge> duplicateEdges;
};
DuplicateGrouping groupDuplicateDiagnoses(std::span<const model::Diagnosis* const> diagnoses);

} // namespace telvora::rootcause
