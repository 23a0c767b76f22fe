/*
 * Writes a comparison as JSON from the inside out: recordArray converts one list, changesJson
 * groups the three lists of one kind of record, and toJson sets both groups among the scores and
 * texts. Members are written in the order they are listed here, so moving one changes the output
 * text.
 */
#include "comparison/ScanComparisonJson.h"

#include "model/RecordJson.h"

namespace telvora::comparison {

namespace {

// Serves problems and diagnoses alike, as the record type selects the model::toJson overload. An
// empty list becomes an empty array, not a missing member.
template <typename Record> json::Value recordArray(const std::vector<Record>& records) {
    json::Array array;
    array.reserve(records.size());
    for (const auto& record : records)
        array.push_back(model::toJson(record));
    return json::Value(std::move(array));
}

template <typename Record> json::Value changesJson(const RecordChanges<Record>& changes) {
    return json::Value(json::Object{{"resolved", recordArray(changes.resolved)},
                                    {"remaining", recordArray(changes.remaining)},
                                    {"added", recordArray(changes.added)}});
}

} // namespace

json::Value toJson(const ScanComparison& c) {
    return json::Value(json::Object{{"schemaVersion", c.schemaVersion},
                                    {"previousHealthScore", c.previousHealthScore},
                                    {"currentHealthScore", c.currentHealthScore},
                                    {"healthScoreDelta", c.healthScoreDelta},
                                    {"problems", changesJson(c.problems)},
                                    {"diagnoses", changesJson(c.diagnoses)},
                                    {"improvementScore", c.improvementScore},
                                    {"outcome", c.outcome},
                                    {"summary", c.summary}});
}

} // namespace telvora::comparison
