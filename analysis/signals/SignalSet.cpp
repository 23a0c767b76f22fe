/*
 * Indexes one scan's signals for lookup by id. The constructor sorts pairs of id and pointer, find
 * searches them by bisection, and withIdPrefix walks the list itself. The caller's list must
 * outlive the set and must not reallocate, as the set keeps a reference to it and pointers into
 * it.
 */
#include "signals/SignalSet.h"

#include <algorithm>

namespace telvora::signals {

namespace {

bool idLess(const std::pair<std::string_view, const model::Signal*>& entry, std::string_view id) {
    return entry.first < id;
}

} // namespace

SignalSet::SignalSet(const std::vector<model::Signal>& signals, std::int64_t nowEpochMs)
    : signals_(signals), nowEpochMs_(nowEpochMs) {
    byId_.reserve(signals.size());
    for (const auto& signal : signals) {
        // Signals without a text id are left out of the index, so find cannot return them.
        if (signal.id && signal.id->isString()) byId_.emplace_back(signal.idText(), &signal);
    }
    // Equal ids stay in list order: the signals' addresses follow it.
    std::sort(byId_.begin(), byId_.end(), [](const auto& a, const auto& b) {
        // For ids b, a, a the order becomes first a, second a, b, so lower_bound in find lands on
        // the earliest duplicate.
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
}

const model::Signal* SignalSet::find(std::string_view id) const {
    auto it = std::lower_bound(byId_.begin(), byId_.end(), id, idLess);
    return it != byId_.end() && it->first == id ? it->second : nullptr;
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
