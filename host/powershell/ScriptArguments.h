#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace telvora::host {

// "-NoProfile -NonInteractive -ExecutionPolicy Bypass -File {script}".
std::vector<std::string> scriptArgumentHead(const std::string& scriptPath);

// The target as passed to a script: the trimmed name, or "localhost" when empty.
std::string scriptTarget(std::string_view trimmedTarget);

// PowerShell reads an argument that begins with "-" as a parameter name, so such a
// target could switch on "-DryRun" or the like. Returns the refusal text for it.
std::optional<std::string> refuseParameterLikeTarget(std::string_view target);

// The script path as text, or nothing when it is not valid Unicode.
std::optional<std::string> scriptPathText(const std::filesystem::path& script);

} // namespace telvora::host
