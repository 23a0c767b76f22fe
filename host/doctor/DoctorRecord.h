#pragma once

#include "DoctorRun.h"

#include <string>
#include <vector>

namespace telvora::doctor {

// Whether the engine analyses the scan payload made of the collector results that passed.
struct EngineCheck {
    bool analysed = false;
    std::size_t signalCount = 0;
    std::string problem; // the engine's error when it refused the payload
};

struct DoctorRecordContext {
    std::string computerName;
    std::string startedAt;
    std::string finishedAt;
    std::string powershell; // the program that ran the scripts
    bool simulated = false;
};

// The scan payload a scan runner would have printed from these collector results.
Json payloadOfCollectorResults(const std::vector<ScriptRecord>& records,
                               const DoctorRecordContext& context);
EngineCheck analysePayload(const Json& payload);

// The computer the system collector reported, or nothing.
std::string reportedComputerName(const std::vector<ScriptRecord>& records);

// {schemaVersion, computerName, startedAt, finishedAt, powershell, scripts, analysis, summary}.
Json doctorRecordJson(const std::vector<ScriptRecord>& records, const EngineCheck& engine,
                      const DoctorRecordContext& context);

// True when every script completed or was limited in a documented way and the engine
// analysed the results.
bool doctorPassed(const std::vector<ScriptRecord>& records, const EngineCheck& engine);

} // namespace telvora::doctor
