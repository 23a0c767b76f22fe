/*
 * Looks up the weights of a severity in one table by exact, case-sensitive match. A name that is
 * not in the table yields a null entry, which the three accessors turn into 0.
 */
#include "health/SeverityPenalties.h"

namespace telvora::health {

namespace {

struct SeverityPenalty {
    std::string_view severity;
    double problemBase;
    double independentBase;
    // Upper bound on a problem's penalty once its factors are multiplied in: a "medium" product of
    // 8.30 costs 8.
    double problemCap;
};

constexpr SeverityPenalty kPenalties[] = {
    {"critical", 34, 6, 42}, {"high", 10, 2.5, 18}, {"medium", 4, 1.5, 8},
    {"low", 1.5, 0.25, 3},   {"none", 0, 0, 3},
};

const SeverityPenalty* find(std::string_view severity) {
    for (const auto& entry : kPenalties)
        if (entry.severity == severity) return &entry;
    return nullptr;
}

} // namespace

double problemBasePenalty(std::string_view severity) {
    const SeverityPenalty* entry = find(severity);
    return entry ? entry->problemBase : 0;
}

double independentFindingBasePenalty(std::string_view severity) {
    const SeverityPenalty* entry = find(severity);
    return entry ? entry->independentBase : 0;
}

double problemPenaltyCap(std::string_view severity) {
    const SeverityPenalty* entry = find(severity);
    return entry ? entry->problemCap : 0;
}

} // namespace telvora::health
