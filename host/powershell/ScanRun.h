#pragma once

#include "../platform/Result.h"
#include "ProgressReader.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace telvora::host {

// The streamed scan run: runs the scan runner against `target` (already trimmed), feeds
// its progress lines to `sink` and returns the payload text or the failure text.
Result<std::string> runScanScript(const std::filesystem::path& script, std::string_view target,
                                  const ProgressSink& sink);

} // namespace telvora::host
