#pragma once

#include "../platform/Result.h"
#include "../store/Store.h"

#include <optional>
#include <string_view>

namespace telvora::host {

// Records a scan brought back from a computer that could not be reached: a scan payload (analysed
// by the engine at `nowIso`, else now) or an analysis result, stored as a scan of its computer.
// An invalid file is refused with the engine's own message and nothing is stored. A scan the
// computer took of itself is recorded as a scan of that computer by name, not of "localhost".
// Answers {"fileName", "kind": "payload"|"analysisResult", "computerName", "scanId", "usable",
// "healthScore", "simulated"}.
Result<StoreJson> importScanFile(std::string_view fileName, std::string_view fileText, Store& store,
                                 std::optional<std::string_view> nowIso = std::nullopt);

} // namespace telvora::host
