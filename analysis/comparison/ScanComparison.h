#pragma once

#include "model/Diagnosis.h"
#include "model/Problem.h"

#include <string>
#include <vector>

namespace telvora::comparison {

// How one kind of record moved between two scans of the same computer.
template <typename Record> struct RecordChanges {
    std::vector<Record> resolved;  // earlier records gone from the later scan, earlier order
    std::vector<Record> remaining; // later versions of records in both, later order
    std::vector<Record> added;     // later records new to the later scan, later order
    bool operator==(const RecordChanges&) const = default;
};

struct ScanComparison {
    std::string schemaVersion = "1.0";
    double previousHealthScore = 0;
    double currentHealthScore = 0;
    double healthScoreDelta = 0;
    RecordChanges<model::Problem> problems;
    RecordChanges<model::Diagnosis> diagnoses;
    double improvementScore = 0;
    std::string outcome; // "improved" | "regressed" | "unchanged"
    std::string summary;
    bool operator==(const ScanComparison&) const = default;
};

} // namespace telvora::comparison
