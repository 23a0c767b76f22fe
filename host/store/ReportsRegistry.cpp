/*
 * Keeps a single JSON array describing exported reports and matches it to the report files found
 * on disk. A record is built from an analysis result, stored at the front of the array, and read
 * back filtered, sorted and limited. The normalized path from reportPathKey is the identity used
 * both when a record replaces an earlier one and when files are joined with records. Storing reads
 * the whole array and writes it back, so the two steps belong together.
 */
#include "ReportsRegistry.h"

#include "text/Collation.h"
#include "text/TextCase.h"

#include <algorithm>
#include <vector>

namespace telvora::host {
namespace {

const StoreJson* member(const StoreJson& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::string textOf(const StoreJson& object, const char* key) {
    const auto* value = member(object, key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : "";
}

bool hasText(const StoreJson& object, const char* key) {
    return !textOf(object, key).empty();
}

bool hasNumber(const StoreJson& object, const char* key) {
    const auto* value = member(object, key);
    return value != nullptr && value->is_number();
}

// Trailing separators are cut off one at a time until a name is left: "C:\out\a.pdf\" first loses
// its last separator, then yields "a.pdf". A path without separators is its own name, and one made
// only of separators comes back unchanged.
std::string lastPathSegment(std::string_view path) {
    std::string_view rest = path;
    while (!rest.empty()) {
        const auto cut = rest.find_last_of("\\/");
        if (cut == std::string_view::npos) return std::string(rest);
        if (cut + 1 < rest.size()) return std::string(rest.substr(cut + 1));
        rest = rest.substr(0, cut);
    }
    return std::string(path);
}

bool endsWithHtml(std::string_view path) {
    const std::string lower = text::lowerForDisplay(path);
    return lower.size() >= 5 && lower.compare(lower.size() - 5, 5, ".html") == 0;
}

} // namespace

// Trims, turns slashes into backslashes and lowers the case, so " C:/Out/A.pdf" and "c:\out\a.pdf"
// share a key. The key is for comparison; records keep the path as given.
std::string reportPathKey(std::string_view path) {
    std::string key(text::trimText(path));
    std::replace(key.begin(), key.end(), '/', '\\');
    return text::lowerForDisplay(key);
}

// Missing texts become empty strings, which isValidReportRecord rejects for the fields it
// requires, while a missing score or problem list becomes 0, which it accepts. A path that does
// not end in .html is recorded as pdf, and a locale other than "fr" as "en".
StoreJson buildReportRecord(std::string_view path, const StoreJson& result, std::string_view locale,
                            bool simulated) {
    const auto* target = member(result, "target");
    const auto* problems = member(result, "problems");
    const auto* score = member(result, "healthScore");
    StoreJson record{
        {"schemaVersion", "1.0"},
        {"path", path},
        {"fileName", lastPathSegment(path)},
        {"format", endsWithHtml(path) ? "html" : "pdf"},
        {"computerName", textOf(result, "computerName")},
        {"targetComputerName", target != nullptr ? textOf(*target, "computerName") : ""},
        {"scanId", textOf(result, "scanId")},
        {"healthScore", score != nullptr && score->is_number() ? *score : StoreJson(0)},
        {"problemCount", problems != nullptr && problems->is_array() ? problems->size() : 0},
        {"createdAt", textOf(result, "finishedAt")},
        {"locale", locale == "fr" ? "fr" : "en"},
    };
    if (simulated) record["simulated"] = true;
    return record;
}

bool isValidReportRecord(const StoreJson& record) {
    const std::string format = textOf(record, "format");
    return record.is_object() && textOf(record, "schemaVersion") == "1.0" &&
           hasText(record, "path") && hasText(record, "fileName") &&
           hasText(record, "computerName") && hasText(record, "scanId") &&
           hasText(record, "createdAt") && (format == "pdf" || format == "html") &&
           hasNumber(record, "healthScore") && hasNumber(record, "problemCount");
}

StoreJson readReportsRegistry(StoreEntries& entries) {
    const auto stored = entries.read(reportsRegistryKey);
    if (!stored || stored->empty()) return StoreJson::array();
    auto parsed = StoreJson::parse(*stored, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) return StoreJson::array();
    std::vector<StoreJson> records;
    for (auto& record : parsed)
        if (isValidReportRecord(record)) records.push_back(std::move(record));
    std::stable_sort(records.begin(), records.end(), [](const StoreJson& a, const StoreJson& b) {
        // The arguments are swapped to put the latest createdAt first. The sort is stable, so
        // among equal times the record stored last stays ahead.
        return text::collatedLess(textOf(b, "createdAt"), textOf(a, "createdAt"));
    });
    if (records.size() > reportsRegistryLimit) records.resize(reportsRegistryLimit);
    StoreJson array = StoreJson::array();
    for (auto& record : records)
        array.push_back(std::move(record));
    return array;
}

void storeReportRecord(StoreEntries& entries, const StoreJson& record) {
    const std::string key = reportPathKey(textOf(record, "path"));
    StoreJson list = StoreJson::array({record});
    for (auto& existing : readReportsRegistry(entries)) {
        // The new record counts towards the limit: with 200 others stored, 199 are kept and the
        // oldest is dropped.
        if (list.size() >= reportsRegistryLimit) break;
        if (reportPathKey(textOf(existing, "path")) != key) list.push_back(std::move(existing));
    }
    entries.write(reportsRegistryKey, list.dump());
}

StoreJson joinReportsWithFiles(const StoreJson& files, const StoreJson& records) {
    std::vector<StoreJson> rows;
    if (files.is_array())
        for (const auto& file : files)
            if (file.is_object()) rows.push_back(file);
    // A file without a numeric time counts as 0 and so sorts after those with a positive one.
    const auto modifiedAt = [](const StoreJson& file) {
        const auto* value = member(file, "modifiedAtMs");
        return value != nullptr && value->is_number() ? value->get<double>() : 0.0;
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const StoreJson& a, const StoreJson& b) {
        return modifiedAt(a) > modifiedAt(b);
    });
    StoreJson joined = StoreJson::array();
    for (auto& row : rows) {
        const std::string key = reportPathKey(textOf(row, "path"));
        if (records.is_array()) {
            for (const auto& record : records) {
                // The first match wins, which is the newest record when the list comes from
                // readReportsRegistry. A file without a match keeps its row, with no metadata
                // added.
                if (reportPathKey(textOf(record, "path")) == key) {
                    row["metadata"] = record;
                    break;
                }
            }
        }
        joined.push_back(std::move(row));
    }
    return joined;
}

} // namespace telvora::host
