#pragma once

#include "../platform/Result.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace telvora::host {

// Reading a command's JSON object arguments. A missing or mistyped required argument is
// a clear error text, never a crash; "string or absent" accepts a missing key and null.
class CommandArguments {
public:
    CommandArguments(std::string command, const nlohmann::json& arguments)
        : command_(std::move(command)), arguments_(arguments) {}

    Result<std::string> requiredString(const char* key) const;
    Result<bool> requiredBoolean(const char* key) const;
    Result<std::optional<std::string>> optionalString(const char* key) const;

private:
    const nlohmann::json* find(const char* key) const;
    Failure missing(const char* key, const char* type) const;

    std::string command_;
    const nlohmann::json& arguments_;
};

} // namespace telvora::host
