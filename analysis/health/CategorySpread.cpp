/*
 * Counts categories with a linear search over those already seen. Missing or empty categories add
 * nothing, and the pointers must not be null.
 */
#include "health/CategorySpread.h"

#include <algorithm>
#include <string>

namespace telvora::health {

std::size_t distinctCategoryCount(const std::vector<const model::Diagnosis*>& diagnoses) {
    std::vector<std::string> seen;
    for (const model::Diagnosis* diagnosis : diagnoses) {
        if (!diagnosis->category || diagnosis->category->empty()) continue;
        // The comparison is exact, so "Disk" and "disk" are two categories.
        if (std::find(seen.begin(), seen.end(), *diagnosis->category) == seen.end())
            seen.push_back(*diagnosis->category);
    }
    return seen.size();
}

} // namespace telvora::health
