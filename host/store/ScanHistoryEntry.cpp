/*
 * Turns a full analysis result into the short entry a history keeps, and decides which stored
 * entries and scans are fit to be read back. Building is lenient, copying what is there and
 * leaving out what is not, while the validity checks are strict about the fields that readers
 * depend on. An entry built from an incomplete result can therefore be written and later be
 * skipped on reading. The lookups go through member, which answers null for a value that is not an
 * object, so malformed input does not throw.
 */
#include "ScanHistoryEntry.h"

#include "api/EngineApi.h"

#include <string>

namespace telvora::host {
namespace {

const StoreJson* member(const StoreJson& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

bool isNonEmptyText(const StoreJson& object, const char* key) {
    const auto* value = member(object, key);
    return value != nullptr && value->is_string() && !value->get_ref<const std::string&>().empty();
}

bool isNumber(const StoreJson& object, const char* key) {
    const auto* value = member(object, key);
    return value != nullptr && value->is_number();
}

// A field that is missing or not an array counts as 0, so the counts in an entry are numbers
// whatever the result held.
std::size_t countOf(const StoreJson& object, const char* key) {
    const auto* value = member(object, key);
    return value != nullptr && value->is_array() ? value->size() : 0;
}

std::size_t signalsWithStatus(const StoreJson& result, const char* status) {
    const auto* signals = member(result, "signals");
    if (signals == nullptr || !signals->is_array()) return 0;
    std::size_t count = 0;
    for (const auto& signal : *signals) {
        const auto* value = member(signal, "status");
        if (value != nullptr && value->is_string() && *value == status) ++count;
    }
    return count;
}

// Absent fields stay absent, as a page writing the record would leave them out.
void copyMember(StoreJson& entry, const char* key, const StoreJson* from, const char* fromKey) {
    if (from == nullptr) return;
    // A member that is present with a null value is copied as null; one that is absent creates no
    // key.
    if (const auto* value = member(*from, fromKey)) entry[key] = *value;
}

} // namespace

bool isScanUsable(const StoreJson& analysisResult) {
    // The engine owns the rule; a summary it cannot read leaves the scan usable, as no summary.
    const auto* runtime = member(analysisResult, "runtime");
    if (runtime == nullptr || !runtime->is_object()) return true;
    const auto answer = api::isScanUsableText(runtime->dump());
    // Only a successful answer of exactly "false" makes the scan unusable. A failed call counts as
    // usable, so an engine error does not keep a scan out of the history.
    return !answer.ok || answer.text != "false";
}

// The ordered JSON type keeps keys in the order they are set here. Signals with statuses
// "warning", "critical" and "ok" give signalCount 3, warningSignalCount 1 and criticalSignalCount
// 1.
StoreJson buildHistoryEntry(const StoreJson& result, bool simulated) {
    StoreJson entry = StoreJson::object();
    entry["schemaVersion"] = "1.0";
    copyMember(entry, "scanId", &result, "scanId");
    copyMember(entry, "targetComputerName", member(result, "target"), "computerName");
    for (const char* key : {"computerName", "startedAt", "finishedAt", "durationMs", "healthScore"})
        copyMember(entry, key, &result, key);
    entry["problemCount"] = countOf(result, "problems");
    entry["diagnosisCount"] = countOf(result, "diagnoses");
    entry["signalCount"] = countOf(result, "signals");
    entry["warningSignalCount"] = signalsWithStatus(result, "warning");
    entry["criticalSignalCount"] = signalsWithStatus(result, "critical");
    StoreJson problems = StoreJson::array();
    if (const auto* all = member(result, "problems"); all != nullptr && all->is_array()) {
        for (const auto& problem : *all) {
            // An item that is not an object still adds an empty brief, so the list stays as long
            // as problemCount says.
            StoreJson brief = StoreJson::object();
            for (const char* key : {"id", "title", "severity", "confidence"})
                copyMember(brief, key, &problem, key);
            problems.push_back(std::move(brief));
        }
    }
    entry["problems"] = std::move(problems);
    if (simulated) entry["simulated"] = true;
    return entry;
}

// The mark must be the boolean true; a text "true" or a number does not count.
bool isMarkedSimulated(const StoreJson& record) {
    const auto* mark = member(record, "simulated");
    return mark != nullptr && mark->is_boolean() && mark->get<bool>();
}

bool isValidHistoryEntry(const StoreJson& entry) {
    if (!entry.is_object()) return false;
    const auto* version = member(entry, "schemaVersion");
    if (version == nullptr || *version != "1.0") return false;
    for (const char* key :
         {"scanId", "targetComputerName", "computerName", "startedAt", "finishedAt"})
        if (!isNonEmptyText(entry, key)) return false;
    // The diagnosis and signal counts are not required, so an entry without them is still read. A
    // score copied as null fails here, since null is not a number.
    for (const char* key : {"durationMs", "healthScore", "problemCount"})
        if (!isNumber(entry, key)) return false;
    const auto* problems = member(entry, "problems");
    return problems != nullptr && problems->is_array();
}

// The target name is required because loadLatestScan compares it with the requested computer. The
// runtime summary plays no part: a scan can be valid here and still not be usable.
bool isValidStoredScan(const StoreJson& result) {
    if (!result.is_object()) return false;
    const auto* version = member(result, "schemaVersion");
    if (version == nullptr || *version != "1.0") return false;
    const auto* target = member(result, "target");
    return isNonEmptyText(result, "scanId") && isNonEmptyText(result, "computerName") &&
           target != nullptr && isNonEmptyText(*target, "computerName");
}

} // namespace telvora::host
