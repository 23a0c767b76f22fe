#include "signals/SignalSet.h"

namespace telvora::signals {

SignalSet::SignalSet(const std::vector<model::Signal>& signals, std::int64_t nowEpochMs)
    : signals_(signals), nowEpochMs_(nowEpochMs) {
    firstById_.reserve(signals.size());
    for (const auto& signal : signals) {
        if (signal.id && signal.id->isString()) firstById_.emplace(signal.idText(), &signal);
    }
}

const model::Signal* SignalSet::find(std::string_view id) const {
    auto it = firstById_.find(id);
    return it == firstById_.end() ? nullptr : it->second;
}

std::vector<const model::Signal*> SignalSet::withIdPrefix(std::string_view prefix) const {
    std::vector<const model::Signal*> out;
    for (const auto& signal : signals_) {
        if (signal.idText().substr(0, prefix.size()) == prefix && signal.id->isString())
            out.push_back(&signal);
    }
    return out;
}

} // namespace telvora::signals
