#pragma once

#include <filesystem>

namespace telvora::host {

// The program that runs the scripts. On Windows, Windows PowerShell under SystemRoot,
// else the bare name. Elsewhere TELVORA_POWERSHELL, then the endpoint simulator
// `telvora-sim` beside the running executable, then the bare name. Never fails.
std::filesystem::path resolvePowerShell();

} // namespace telvora::host
