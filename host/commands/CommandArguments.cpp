/*
 * Reads and type-checks the members of a command's JSON arguments. Each public getter looks its
 * key up through find and answers a wrong type with the Failure built by missing, so a handler can
 * return that error as it is. The required getters refuse null like any other wrong type, while
 * the optional ones treat it as absent.
 */
#include "CommandArguments.h"

namespace telvora::host {

// Points into arguments_ without copying, so the pointer lasts only as long as that document.
// Arguments that are not an object act as if the key were missing.
const nlohmann::ordered_json* CommandArguments::find(const char* key) const {
    if (!arguments_.is_object()) return nullptr;
    auto found = arguments_.find(key);
    return found == arguments_.end() ? nullptr : &*found;
}

// Words a wrong type as well as an absence, for example "The command save_scan requires the
// argument result as an object."
Failure CommandArguments::missing(const char* key, const char* type) const {
    return Failure{"The command " + command_ + " requires the argument " + key + " as " + type +
                   "."};
}

Result<std::string> CommandArguments::requiredString(const char* key) const {
    const auto* value = find(key);
    if (value == nullptr || !value->is_string()) return missing(key, "a string");
    return value->get<std::string>();
}

Result<bool> CommandArguments::requiredBoolean(const char* key) const {
    const auto* value = find(key);
    if (value == nullptr || !value->is_boolean()) return missing(key, "a boolean");
    return value->get<bool>();
}

Result<bool> CommandArguments::optionalBoolean(const char* key, bool absent) const {
    const auto* value = find(key);
    if (value == nullptr || value->is_null()) return absent;
    if (!value->is_boolean()) return missing(key, "a boolean or null");
    return value->get<bool>();
}

// The outer Result carries the type error; an empty inner optional means absent. An empty string
// counts as given.
Result<std::optional<std::string>> CommandArguments::optionalString(const char* key) const {
    const auto* value = find(key);
    if (value == nullptr || value->is_null()) return std::optional<std::string>();
    if (!value->is_string()) return missing(key, "a string or null");
    return std::optional<std::string>(value->get<std::string>());
}

Result<nlohmann::ordered_json> CommandArguments::requiredObject(const char* key) const {
    const auto* value = find(key);
    if (value == nullptr || !value->is_object()) return missing(key, "an object");
    return *value;
}

Result<std::vector<std::string>> CommandArguments::requiredStringList(const char* key) const {
    const auto* value = find(key);
    if (value == nullptr || !value->is_array()) return missing(key, "a list of strings");
    std::vector<std::string> list;
    for (const auto& item : *value) {
        // One item that is not a string refuses the whole list; an empty array gives an empty
        // list.
        if (!item.is_string()) return missing(key, "a list of strings");
        list.push_back(item.get<std::string>());
    }
    return list;
}

Result<long long> CommandArguments::optionalInteger(const char* key, long long absent) const {
    const auto* value = find(key);
    if (value == nullptr || value->is_null()) return absent;
    if (value->is_number_integer()) return value->get<long long>();
    if (value->is_number_float()) {
        const double number = value->get<double>();
        // A whole float passes: 4.0 casts to 4 and back to 4.0. With 2.5 the cast gives 2, and 2.0
        // differs, so it falls through to the error.
        if (number == static_cast<double>(static_cast<long long>(number)))
            return static_cast<long long>(number);
    }
    return missing(key, "a whole number or null");
}

} // namespace telvora::host
