#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace telvora::text {

// The collated order of a set of texts, computed once: a sort of many records keyed by the same
// few texts then compares small numbers instead of collating the same pair again and again.
// Texts that collate equal share a rank. The texts must outlive the ranks.
class CollatedRanks {
public:
    explicit CollatedRanks(const std::vector<std::string_view>& texts);
    // The rank of one of the texts given at construction.
    std::size_t operator()(std::string_view text) const { return ranks_.at(text); }

private:
    std::unordered_map<std::string_view, std::size_t> ranks_;
};

} // namespace telvora::text
