/*
 * Member lookup and replacement for JSON values. Lookups scan an object's members in order and
 * return pointers into it, with nullptr standing for no match.
 */
#include "json/JsonValue.h"

#include <cmath>

namespace telvora::json {

bool Value::isFiniteNumber() const {
    return isNumber() && std::isfinite(asNumber());
}

const Value* Value::find(std::string_view key) const {
    // A value that isn't an object has no members, so callers needn't check the type first.
    if (!isObject()) return nullptr;
    for (const auto& member : asObject())
        if (member.first == key) return &member.second;
    return nullptr;
}

Value* Value::find(std::string_view key) {
    return const_cast<Value*>(static_cast<const Value*>(this)->find(key));
}

Value& Value::set(std::string key, Value value) {
    // Whatever a non-object held is discarded here, and it becomes an object with this one member.
    if (!isObject()) data_ = Object{};
    if (Value* existing = find(key)) {
        *existing = std::move(value);
        return *existing;
    }
    auto& members = asObject();
    members.emplace_back(std::move(key), std::move(value));
    return members.back().second;
}

// A missing key and a value of another type both give nullptr.
const std::string* findString(const Value& object, std::string_view key) {
    const Value* v = object.find(key);
    return v && v->isString() ? &v->asString() : nullptr;
}

const Array* findArray(const Value& object, std::string_view key) {
    const Value* v = object.find(key);
    return v && v->isArray() ? &v->asArray() : nullptr;
}

const Value* findObject(const Value& object, std::string_view key) {
    const Value* v = object.find(key);
    return v && v->isObject() ? v : nullptr;
}

} // namespace telvora::json
