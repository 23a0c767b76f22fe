/*
 * Turns the records of a doctor run into two documents: a scan payload to try on the analysis
 * engine, and the final report with its verdict. The payload is built from the collector records
 * and passed to analysePayload, whose EngineCheck then goes into doctorRecordJson together with
 * the same records. Failed scripts add nothing to the payload but still count in the report.
 */
#include "DoctorRecord.h"

#include "ContractCatalog.h"

#include "api/AnalysisEntries.h"
#include "pipeline/AnalysisClock.h"

#include <algorithm>

namespace telvora::doctor {

// With one completed, one limited and one failed collector, expected is 3, completed is 1, and the
// signals come from the first two. Scripts of other kinds are not counted at all.
Json payloadOfCollectorResults(const std::vector<ScriptRecord>& records,
                               const DoctorRecordContext& context) {
    Json signals = Json::array();
    Json limitations = Json::array();
    std::size_t expected = 0;
    std::size_t completed = 0;
    for (const auto& record : records) {
        if (record.kind != ScriptKind::ScanCollector) continue;
        ++expected;
        if (record.outcome == Outcome::Failed) continue;
        if (record.outcome == Outcome::Completed) ++completed;
        // A record that did not fail must have a signals array in its document, or at() throws.
        for (const auto& signal : record.document.at("signals"))
            signals.push_back(signal);
        for (const auto& limitation : record.limitations)
            limitations.push_back(limitation);
    }
    return Json{{"scanId", "doctor-" + context.startedAt},
                {"computerName", context.computerName},
                {"startedAt", context.startedAt},
                {"finishedAt", context.finishedAt},
                {"durationMs", 0},
                {"target", {{"type", "local"}, {"computerName", "localhost"}}},
                {"runtime",
                 {{"expectedCollectorCount", expected},
                  {"completedCollectorCount", completed},
                  {"collectorTimeoutSeconds", collectorTimeoutSeconds()},
                  {"limitations", limitations}}},
                {"signals", signals}};
}

EngineCheck analysePayload(const Json& payload) {
    EngineCheck check;
    // Read outside the try block, so a payload without signals throws to the caller instead of
    // being reported as an engine problem.
    check.signalCount = payload.at("signals").size();
    try {
        // The analysis result is dropped, as only its success matters. Invalid UTF-8 in script
        // output is replaced while dumping, where the default handling would throw before the
        // engine saw the payload.
        const pipeline::SystemClock clock;
        (void)api::analyzeScanPayload(payload.dump(-1, ' ', false, Json::error_handler_t::replace),
                                      "localhost", clock);
        check.analysed = true;
    } catch (const std::exception& error) {
        check.problem = error.what();
    }
    return check;
}

// Takes the first usable name from the system collector and gives an empty string when there is
// none.
std::string reportedComputerName(const std::vector<ScriptRecord>& records) {
    static const Json::json_pointer name("/rawData/device/computerName");
    for (const auto& record : records) {
        if (record.script != "system" || record.outcome == Outcome::Failed) continue;
        // The path and its type are both tested before reading, so a signal without a text name is
        // passed over.
        for (const auto& signal : record.document.at("signals"))
            if (signal.value("id", "") == "system.information" && signal.contains(name) &&
                signal.at(name).is_string())
                return signal.at(name).get<std::string>();
    }
    return {};
}

Json doctorRecordJson(const std::vector<ScriptRecord>& records, const EngineCheck& engine,
                      const DoctorRecordContext& context) {
    Json scripts = Json::array();
    // Indexed by the numeric value of Outcome, so the values must stay within 0 to 2; another
    // outcome needs a larger array.
    std::size_t counts[3] = {0, 0, 0};
    for (const auto& record : records) {
        ++counts[static_cast<int>(record.outcome)];
        scripts.push_back(Json{{"script", record.script},
                               {"kind", kindWord(record.kind)},
                               {"outcome", outcomeWord(record.outcome)},
                               {"durationMs", record.duration.count()},
                               {"problems", record.problems},
                               {"limitations", record.limitations}});
    }
    Json analysis{{"analysed", engine.analysed}, {"signalCount", engine.signalCount}};
    // The problem field appears only when the engine refused the payload.
    if (!engine.analysed) analysis["problem"] = engine.problem;
    return Json{{"schemaVersion", "1.0"},
                {"computerName", context.computerName},
                {"startedAt", context.startedAt},
                {"finishedAt", context.finishedAt},
                {"powershell", {{"path", context.powershell}, {"simulated", context.simulated}}},
                {"scripts", scripts},
                {"analysis", analysis},
                {"summary",
                 {{"scripts", records.size()},
                  {"completed", counts[static_cast<int>(Outcome::Completed)]},
                  {"limited", counts[static_cast<int>(Outcome::Limited)]},
                  {"failed", counts[static_cast<int>(Outcome::Failed)]},
                  {"passed", doctorPassed(records, engine)}}}};
}

// Limited scripts do not spoil the verdict. With no records at all, it rests on the engine check
// alone.
bool doctorPassed(const std::vector<ScriptRecord>& records, const EngineCheck& engine) {
    return engine.analysed && std::none_of(records.begin(), records.end(), [](const auto& record) {
               return record.outcome == Outcome::Failed;
           });
}

} // namespace telvora::doctor
