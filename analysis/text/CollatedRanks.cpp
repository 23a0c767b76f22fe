/*
 * Reduces the texts to distinct ones, sorts them by collation and walks the sorted list, raising
 * the rank only where neighbours compare different.
 */
#include "text/CollatedRanks.h"

#include "text/Collation.h"

#include <algorithm>

namespace telvora::text {

CollatedRanks::CollatedRanks(const std::vector<std::string_view>& given) {
    // Repeated texts are ignored by emplace, so each is sorted once.
    for (std::string_view text : given)
        ranks_.emplace(text, 0);
    std::vector<std::string_view> texts;
    texts.reserve(ranks_.size());
    for (const auto& entry : ranks_)
        texts.push_back(entry.first);
    std::sort(texts.begin(), texts.end(), collatedLess);
    std::size_t rank = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0 && compareCollated(texts[i - 1], texts[i]) != 0) ++rank;
        ranks_[texts[i]] = rank;
    }
}

} // namespace telvora::text
