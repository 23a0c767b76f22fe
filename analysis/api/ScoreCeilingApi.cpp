/*
 * Answers which finding keeps a stored score down. The score and finish time are checked first,
 * then the problems and ungrouped diagnoses are read into records, and findingHoldingScore
 * searches them. Its pointer becomes a small object, or JSON null when there is none.
 */
#include "api/ApiResponse.h"
#include "api/EngineApi.h"
#include "health/ScoreCeiling.h"
#include "model/RecordJson.h"
#include "narratives/DiagnosisDisplayText.h"
#include "json/JsonWrite.h"

namespace telvora::api {
namespace {

// A missing or null member reads as an empty list; another value that is not an array throws, and
// so does the whole read if one entry fails. Record cannot be deduced from the arguments, so
// callers name it.
template <typename Record, typename Read>
std::vector<Record> readList(const json::Value& document, const char* member, Read read) {
    std::vector<Record> records;
    const json::Value* list = document.find(member);
    if (!list || list->isNull()) return records;
    if (!list->isArray())
        throw std::invalid_argument(std::string("The member ") + member + " must be an array.");
    records.reserve(list->asArray().size());
    for (const auto& entry : list->asArray())
        records.push_back(read(entry));
    return records;
}

} // namespace

EngineResponse scoreHeldByText(std::string_view scoreJson, std::string_view language) {
    return respond([&] {
        json::Value document = objectDocument(scoreJson, "scored scan");
        const json::Value* score = document.find("healthScore");
        const json::Value* finishedAt = document.find("finishedAt");
        if (!score || !score->isNumber() || !finishedAt || !finishedAt->isString())
            throw std::invalid_argument(
                "The scored scan needs its healthScore (a number) and finishedAt (a date-time).");
        // Both lists stay in named locals because the pointer found below may point into them and
        // is read after the call.
        const auto problems =
            readList<model::Problem>(document, "problems", model::problemFromJson);
        const auto ungrouped =
            readList<model::Diagnosis>(document, "ungroupedDiagnoses", model::diagnosisFromJson);
        const model::Diagnosis* heldBy = health::findingHoldingScore(
            score->asNumber(), finishedAt->asString(), problems, ungrouped);
        // Finding nothing is a successful answer, not an error.
        if (!heldBy) return std::string("null");
        return json::write(json::Value(
            json::Object{{"score", score->asNumber()},
                         {"diagnosisId", heldBy->id},
                         {"title", narratives::diagnosisDisplayText(*heldBy, language).title}}));
    });
}

} // namespace telvora::api
