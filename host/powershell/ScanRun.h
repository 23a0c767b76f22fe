#pragma once

#include "../platform/Result.h"
#include "ProgressReader.h"

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>

namespace telvora::host {

// The streamed scan run: runs the scan runner against `target` (already trimmed), feeds
// its progress lines to `sink` and returns the payload text or the failure text. Once `stop`
// turns true the runner and everything it started are ended and the run fails as stopped.
Result<std::string> runScanScript(const std::filesystem::path& script, std::string_view target,
                                  const ProgressSink& sink,
                                  const std::atomic<bool>* stop = nullptr);

inline constexpr std::string_view scanStoppedMessage = "The scan was stopped.";

} // namespace telvora::host
