#pragma once

#include "model/ScanRecords.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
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

    // What `read` makes of this set, made on the first call only: several rules read the same
    // signal, and one reading serves them all. Lives as long as the set.
    template <typename Reading> const Reading& remember(Reading (*read)(const SignalSet&)) const {
        const auto key = reinterpret_cast<Key>(read);
        for (const auto& [readBy, reading] : readings_)
            if (readBy == key) return *static_cast<const Reading*>(reading.get());
        auto reading = std::make_shared<const Reading>(read(*this));
        const Reading& kept = *reading;
        readings_.emplace_back(key, std::move(reading));
        return kept;
    }

private:
    using Key = void (*)();
    mutable std::vector<std::pair<Key, std::shared_ptr<const void>>> readings_;

    const std::vector<model::Signal>& signals_;
    std::int64_t nowEpochMs_;
    // Sorted by id, equal ids in list order: one allocation for a scan's few dozen signals.
    std::vector<std::pair<std::string_view, const model::Signal*>> byId_;
};

} // namespace telvora::signals
