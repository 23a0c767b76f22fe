/*
 * Collects what a scan report needs from the store, then builds the report from it and the new
 * analysis. Reading is lenient: a store that cannot be opened gives a warning and an empty
 * context, so the report can still be made. Exporting is strict and returns a failure to the
 * caller.
 */
#include "ScanReport.h"

#include "ReportExport.h"
#include "api/EngineApi.h"
#include "store/ScanHistoryEntry.h"
#include "store/Store.h"

#include <iostream>

namespace telvora::cli {

ScanReportContext readScanReportContext(const std::string& targetComputerName) {
    ScanReportContext context;
    auto store = host::Store::openForUser();
    if (!store) {
        std::cerr << "telvora scan: the report will have no earlier scan or sessions: "
                  << store.error() << '\n';
        return context;
    }
    // The first test is for a failed read, the second for a computer with no stored scan. Both
    // leave the previous analysis unset, without a message.
    if (auto latest = (*store)->loadLatestScan(targetComputerName); latest && *latest)
        context.previousAnalysisJson = (*latest)->dump();
    // If the list cannot be read, the sessions stay at their default, an empty JSON array.
    if (auto sessions = (*store)->listRemediationSessions(targetComputerName))
        context.sessionsJson = sessions->dump();
    return context;
}

host::Result<std::string> exportScanReport(const std::string& analysisJson,
                                           const ScanReportContext& context,
                                           const std::string& language, bool simulated) {
    ReportExportRequest request;
    request.analysisJson = analysisJson;
    request.simulated = simulated;
    request.sessionsJson = context.sessionsJson;
    request.locale = language;
    // The latest stored scan is of the same target; it is compared only when it has usable data.
    if (context.previousAnalysisJson &&
        host::isScanUsable(host::StoreJson::parse(*context.previousAnalysisJson))) {
        // The earlier scan goes first, the new one second. A comparison that fails ends the export
        // instead of giving a report without it; its text field then holds the error message.
        auto comparison = api::compareResultsText(*context.previousAnalysisJson, analysisJson);
        if (!comparison.ok) return host::Failure{comparison.text};
        request.comparisonJson = comparison.text;
    }
    return exportReport(request);
}

} // namespace telvora::cli
