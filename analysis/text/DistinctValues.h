#pragma once

#include <string>
#include <unordered_set>
#include <vector>

namespace telvora::text {

// Keeps the first occurrence of each value, in order of appearance.
inline std::vector<std::string> distinctValues(const std::vector<std::string>& values) {
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    for (const auto& v : values)
        if (seen.insert(v).second) out.push_back(v);
    return out;
}

} // namespace telvora::text
