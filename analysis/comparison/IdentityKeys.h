#pragma once

#include "model/Diagnosis.h"
#include "model/Problem.h"

#include <string>

// What makes a finding "the same" in two scans: ids are per scan, so they are not used.
namespace telvora::comparison {

// Root cause title | problem category | root cause remediation id ("" when absent).
std::string problemKey(const model::Problem& problem);

// Title | category ("" when absent) | remediation id ("" when absent).
std::string diagnosisKey(const model::Diagnosis& diagnosis);

} // namespace telvora::comparison
