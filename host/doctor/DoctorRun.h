#pragma once

#include "ScriptOutputCheck.h"

#include "../platform/Result.h"
#include "../runtime/RuntimeMaterializer.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace telvora::doctor {

// One script the doctor runs on this computer, as the host would start it.
struct DoctorScript {
    ScriptUnderCheck check;
    std::string script; // below the scripts folder
    std::vector<std::string> arguments;
    std::chrono::seconds timeLimit;
};

// The 23 scan collectors, each run on its own; with `deep` also the three inventories and
// the two deep analyses.
std::vector<DoctorScript> doctorScripts(bool deep);

struct ScriptRecord {
    std::string script;
    ScriptKind kind = ScriptKind::ScanCollector;
    Outcome outcome = Outcome::Failed;
    std::chrono::milliseconds duration{0};
    std::vector<std::string> problems;
    Json limitations = Json::array();
    Json document; // null when the script printed no usable document
};

// Called in table order, as soon as a script and all before it have finished.
using ScriptRecordSink = std::function<void(const ScriptRecord&)>;

// Runs the scripts `parallel` at a time from the runtime directory, through the same launcher
// as a scan, and checks each; the records come back in table order.
host::Result<std::vector<ScriptRecord>> runDoctorScripts(const std::vector<DoctorScript>& scripts,
                                                         host::RuntimeMaterializer& runtime,
                                                         const ScriptRecordSink& sink,
                                                         std::size_t parallel = 4);

} // namespace telvora::doctor
