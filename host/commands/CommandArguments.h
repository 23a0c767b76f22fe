#pragma once

#include "../platform/Result.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace telvora::host {

// Reading a command's JSON object arguments. A missing or mistyped required argument is
// a clear error text, never a crash; "string or absent" accepts a missing key and null.
// Objects keep the order their members came in, so stored records read back as written.
class CommandArguments {
public:
    CommandArguments(std::string command, const nlohmann::ordered_json& arguments)
        : command_(std::move(command)), arguments_(arguments) {}

    Result<std::string> requiredString(const char* key) const;
    Result<bool> requiredBoolean(const char* key) const;
    // A missing key or null is `absent`.
    Result<bool> optionalBoolean(const char* key, bool absent) const;
    Result<std::optional<std::string>> optionalString(const char* key) const;
    Result<nlohmann::ordered_json> requiredObject(const char* key) const;
    Result<std::vector<std::string>> requiredStringList(const char* key) const;
    // A missing key or null is `absent`; a number with a fraction is refused.
    Result<long long> optionalInteger(const char* key, long long absent) const;

private:
    const nlohmann::ordered_json* find(const char* key) const;
    Failure missing(const char* key, const char* type) const;

    std::string command_;
    const nlohmann::ordered_json& arguments_;
};

} // namespace telvora::host
