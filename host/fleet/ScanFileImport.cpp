#include "ScanFileImport.h"

#include "../jobs/SimulatedDocument.h"
#include "ComputerName.h"
#include "ScanHistory.h"
#include "api/EngineApi.h"
#include "model/RecordJson.h"
#include "json/JsonParse.h"

namespace telvora::host {
namespace {

// An analysis result carries what only the engine writes; anything else is read as a payload,
// so that a damaged file gets the payload parser's message.
bool looksLikeAnalysisResult(const StoreJson& document) {
    return document.is_object() &&
           (document.contains("rootCauseMetadata") ||
            (document.contains("healthScore") && document.contains("diagnoses")));
}

Result<StoreJson> readAnalysisResult(std::string_view fileText) {
    try {
        (void)model::analysisResultFromJson(json::parse(fileText));
    } catch (const std::exception& error) {
        return Failure{std::string(error.what())};
    }
    return StoreJson::parse(fileText);
}

// A scan brought back was taken on the computer itself, so it names its target "localhost". Kept
// so, it would replace this computer's own latest scan and offer repairs that run here; it is a
// scan of the computer it reports.
void keepAsRemoteScan(StoreJson& result) {
    const std::string reported = result.value("computerName", "");
    if (reported.empty() || normalizeComputerName(reported) == "localhost") return;
    const auto target = result.find("target");
    const bool local = target == result.end() || !target->is_object() ||
                       target->value("type", "") == "local" ||
                       normalizeComputerName(target->value("computerName", "")) == "localhost";
    if (local) result["target"] = StoreJson{{"type", "remote"}, {"computerName", reported}};
}

} // namespace

Result<StoreJson> importScanFile(std::string_view fileName, std::string_view fileText, Store& store,
                                 std::optional<std::string_view> nowIso) {
    const auto document = StoreJson::parse(fileText, nullptr, false);
    const bool analysed = !document.is_discarded() && looksLikeAnalysisResult(document);
    StoreJson result;
    if (analysed) {
        auto read = readAnalysisResult(fileText);
        if (!read) return Failure{read.error()};
        result = std::move(*read);
    } else {
        const auto analysis = api::analyzePayloadText(fileText, "", nowIso);
        if (!analysis.ok) return Failure{analysis.text};
        result = StoreJson::parse(analysis.text);
    }
    keepAsRemoteScan(result);
    // A payload says whether the simulator wrote it; an analysis result does not.
    const bool simulated = !analysed && isSimulatedDocument(fileText);
    auto saved = store.saveScan(result, simulated);
    if (!saved) return Failure{saved.error()};

    const bool usable = isScanUsable(result);
    return StoreJson{{"fileName", fileName},
                     {"kind", analysed ? "analysisResult" : "payload"},
                     {"computerName", historyComputerName(result)},
                     {"scanId", result.value("scanId", "")},
                     {"usable", usable},
                     {"healthScore", usable ? result.value("healthScore", StoreJson(nullptr))
                                            : StoreJson(nullptr)},
                     {"simulated", simulated}};
}

} // namespace telvora::host
