#pragma once

#include "model/ScanRecords.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace telvora::signals {

// The signals of one scan as the rules see them: lookup by exact id (the first signal with an
// id wins) and the one clock instant of the analysis. Never alters the list.
class SignalSet {
public:
    SignalSet(const std::vector<model::Signal>& signals, std::int64_t nowEpochMs);

    const model::Signal* find(std::string_view id) const;
    // Signals whose id starts with the prefix, in list order (every one, duplicates included).
    std::vector<const model::Signal*> withIdPrefix(std::string_view prefix) const;
    const std::vector<model::Signal>& all() const { return signals_; }
    std::int64_t nowEpochMs() const { return nowEpochMs_; }

private:
    const std::vector<model::Signal>& signals_;
    std::int64_t nowEpochMs_;
    std::unordered_map<std::string_view, const model::Signal*> firstById_;
};

} // namespace telvora::signals
