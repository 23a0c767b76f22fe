/*
 * Implements the tolerant JSON access that the signal readers are built on. The typed getters go
 * through memberAt and check the member's type before converting it, so a mismatch looks the same
 * as a missing key. A reader calls readHeader first, since its result tells whether there is a
 * payload to read at all.
 */
#include "signals/RawFields.h"

namespace telvora::signals {

const json::Value* memberAt(const json::Value& object, std::string_view key) {
    if (!object.isObject()) return nullptr;
    // A linear scan in stored order: with a repeated key the first one wins, even if only a later
    // one has the type the caller wants.
    for (const auto& member : object.asObject())
        if (member.first == key) return &member.second;
    return nullptr;
}

std::optional<double> numberAt(const json::Value& object, std::string_view key) {
    const json::Value* v = memberAt(object, key);
    if (v && v->isFiniteNumber()) return v->asNumber();
    return std::nullopt;
}

std::optional<std::string> textAt(const json::Value& object, std::string_view key) {
    const json::Value* v = memberAt(object, key);
    if (v && v->isString()) return v->asString();
    return std::nullopt;
}

std::optional<bool> boolAt(const json::Value& object, std::string_view key) {
    const json::Value* v = memberAt(object, key);
    if (v && v->isBool()) return v->asBool();
    return std::nullopt;
}

bool isTrueAt(const json::Value& object, std::string_view key) {
    // Compares with an engaged optional, so an absent member equals neither true nor false. For
    // that reason isFalseAt is not the negation of isTrueAt.
    return boolAt(object, key) == std::optional<bool>(true);
}

bool isFalseAt(const json::Value& object, std::string_view key) {
    return boolAt(object, key) == std::optional<bool>(false);
}

const json::Value* objectAt(const json::Value& object, std::string_view key) {
    const json::Value* v = memberAt(object, key);
    return v && v->isObject() ? v : nullptr;
}

const json::Array& arrayAt(const json::Value& object, std::string_view key) {
    // Static because the function returns a reference: a local array would be gone before the
    // caller's loop reads it.
    static const json::Array empty;
    const json::Value* v = memberAt(object, key);
    return v && v->isArray() ? v->asArray() : empty;
}

std::vector<std::string> textListAt(const json::Value& object, std::string_view key) {
    std::vector<std::string> out;
    for (const auto& element : arrayAt(object, key))
        if (element.isString()) out.push_back(element.asString());
    return out;
}

const json::Value* readHeader(const model::Signal& signal, SignalHeader& header) {
    // Set before the payload is looked at, so id and status are filled even when nullptr is
    // returned.
    header.id = std::string(signal.idText());
    header.status = std::string(signal.statusText());
    const json::Value* raw = signal.rawObject();
    header.hasRawData = raw != nullptr;
    return raw;
}

} // namespace telvora::signals
