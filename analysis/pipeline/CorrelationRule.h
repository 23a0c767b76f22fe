#pragma once

#include "model/Diagnosis.h"
#include "signals/SignalSet.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace telvora::pipeline {

// Signals to at most one diagnosis. A rule finds its signals itself through the readers and
// returns nothing when it finds no usable data.
struct CorrelationRule {
    std::string id;
    std::string name;
    std::string description;
    std::vector<std::string> appliesTo; // descriptive only
    std::function<std::optional<model::Diagnosis>(const signals::SignalSet&)> evaluate;
};

} // namespace telvora::pipeline
