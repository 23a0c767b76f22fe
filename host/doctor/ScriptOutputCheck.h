#pragma once

#include "../platform/ChildProcess.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace telvora::doctor {

using Json = nlohmann::ordered_json;

enum class ScriptKind { ScanCollector, Inventory, DeepAnalysis };
enum class Outcome { Completed, Limited, Failed };

std::string_view kindWord(ScriptKind kind);    // "scanCollector", "inventory", "deepAnalysis"
std::string_view outcomeWord(Outcome outcome); // "completed", "limited", "failed"

// What a script's output is checked against.
struct ScriptUnderCheck {
    std::string name; // collector name, as the scan runner and the progress lines call it
    ScriptKind kind = ScriptKind::ScanCollector;
    // The scan collector's name, the inventory's list ("applications", "services",
    // "drivers") or the deep analysis's signal id.
    std::string expects;
};

struct ScriptCheck {
    Outcome outcome = Outcome::Failed;
    std::vector<std::string> problems; // one short sentence each, most telling first
    Json limitations = Json::array();  // as the script reported them
    Json document;                     // the parsed document, null when there is none
};

// The script contract checks of one finished run: exit code, exactly one JSON document on
// standard output, a quiet standard error (scan collectors), and the document's shape
// against the signal catalog or the inventory's fields.
ScriptCheck checkScriptOutput(const ScriptUnderCheck& script, const host::CompletedRun& run);

// The limitation categories a collector may report.
bool isDocumentedLimitationCategory(std::string_view category);

} // namespace telvora::doctor
