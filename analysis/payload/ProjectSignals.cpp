/*
 * Converts the payload's signals array into Signal records, one for each object, by matching
 * member names to fields. Both overloads share projectMembers: a const payload is copied from,
 * while an expiring one gives up its values.
 */
#include "payload/ScanPayload.h"

#include <string_view>

namespace telvora::payload {
namespace {

template <typename Member> void projectMembers(Member&& members, model::Signal& signal) {
    using namespace std::string_view_literals;
    for (auto&& [name, value] : members) {
        // Views compare their lengths first, so most keys are told apart without reading them.
        const std::string_view key = name;
        // Stays null for names without a field, and those members are skipped.
        std::optional<json::Value>* slot = nullptr;
        if (key == "id"sv)
            slot = &signal.id;
        else if (key == "source"sv)
            slot = &signal.source;
        else if (key == "name"sv)
            slot = &signal.name;
        else if (key == "status"sv)
            slot = &signal.status;
        else if (key == "description"sv)
            slot = &signal.description;
        else if (key == "collectedAt"sv)
            slot = &signal.collectedAt;
        else if (key == "rawData"sv)
            slot = &signal.rawData;
        // The forwarded type carries the constness of the members, so values of a const object are
        // copied and others are moved.
        if (slot) *slot = std::forward<decltype(value)>(value);
    }
}

} // namespace

std::vector<model::Signal> projectSignals(const ScanPayload& payload) {
    std::vector<model::Signal> out;
    out.reserve(payload.signals().size());
    for (const auto& element : payload.signals()) {
        if (!element.isObject()) continue;
        model::Signal signal;
        projectMembers(element.asObject(), signal);
        out.push_back(std::move(signal));
    }
    return out;
}

// Callers must hand over the payload with std::move to reach this overload.
std::vector<model::Signal> projectSignals(ScanPayload&& payload) {
    std::vector<model::Signal> out;
    json::Array& elements = payload.document.find("signals")->asArray();
    out.reserve(elements.size());
    for (auto& element : elements) {
        if (!element.isObject()) continue;
        model::Signal signal;
        projectMembers(std::move(element.asObject()), signal);
        out.push_back(std::move(signal));
    }
    // Removes the elements whose values were moved out. The array itself stays, so signals() still
    // works and returns an empty list.
    elements.clear();
    return out;
}

} // namespace telvora::payload
