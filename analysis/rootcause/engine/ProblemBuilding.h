#pragma once

#include "model/Problem.h"
#include "rootcause/engine/CausalTraversal.h"
#include "rootcause/engine/RootCauseEngine.h"

#include <vector>

namespace telvora::rootcause {

// The diagnoses a root explains, from the traversal's best paths: severity, then path
// confidence (higher first), then id.
std::vector<model::RelatedDiagnosis> relatedDiagnoses(const std::vector<ReachedDiagnosis>& reached,
                                                      const RootCauseGraph& graph);

// One problem: the root's diagnosis with what it explains. `reached` gives the best paths
// whose edges add their evidence.
model::Problem buildProblem(const RootCauseCandidate& root, const model::Diagnosis& rootDiagnosis,
                            std::vector<model::RelatedDiagnosis> related,
                            const std::vector<ReachedDiagnosis>& reached,
                            const RootCauseGraph& graph);

// Severity, confidence and affected diagnoses (higher first), then id.
void sortProblems(std::vector<model::Problem>& problems);

} // namespace telvora::rootcause
