/*
 * Condenses the raw runtime record into counts, a status and a confidence. Limitations are
 * filtered first, because the counts and the verdict are derived from the valid ones. Collector
 * counts are capped by the expected number, and isScanUsable later judges the scan from the same
 * counts.
 */
#include "payload/ScanPayload.h"

#include "text/TextCase.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace telvora::payload {
namespace {

// A finite JSON number rounded down and raised to 0 if negative; anything else reads as 0.
double wholeNumber(const json::Value& record, std::string_view key) {
    const json::Value* v = record.find(key);
    if (!v || !v->isFiniteNumber()) return 0;
    // Rounding down comes before the sign test: 3.9 becomes 3, and -0.5 becomes -1 and then 0.
    double whole = std::floor(v->asNumber());
    return whole < 0 ? 0 : whole;
}

bool isLimitationCategory(std::string_view category) {
    static constexpr std::string_view categories[] = {
        "missing",       "timeout",         "accessDenied",          "unavailable",
        "invalidOutput", "executionFailed", "collectorReportedError"};
    return std::find(std::begin(categories), std::end(categories), category) !=
           std::end(categories);
}

// An entry failing one check is dropped whole. The collector must not be blank and the category
// must be a listed one, but message and observedAt may be empty.
std::vector<model::CollectorLimitation> validLimitations(const json::Value& record) {
    std::vector<model::CollectorLimitation> out;
    const json::Array* items = json::findArray(record, "limitations");
    if (!items) return out;
    for (const auto& item : *items) {
        if (!item.isObject()) continue;
        const std::string* collector = json::findString(item, "collector");
        const std::string* category = json::findString(item, "category");
        const std::string* message = json::findString(item, "message");
        const std::string* observedAt = json::findString(item, "observedAt");
        if (!collector || text::isBlank(*collector) || !category ||
            !isLimitationCategory(*category) || !message || !observedAt)
            continue;
        out.push_back({*collector, *category, *message, *observedAt});
    }
    return out;
}

} // namespace

std::optional<model::ScanRuntimeSummary> summarizeScanRuntime(const json::Value* raw) {
    if (!raw || raw->isNull()) return std::nullopt;
    model::ScanRuntimeSummary summary;
    summary.limitations = validLimitations(*raw);
    summary.expectedCollectorCount = wholeNumber(*raw, "expectedCollectorCount");
    // A record claiming 7 completed of 5 expected counts as 5.
    summary.completedCollectorCount =
        std::min(summary.expectedCollectorCount, wholeNumber(*raw, "completedCollectorCount"));
    // Counts each collector once, however many limitations it has. The views point into
    // summary.limitations, so that list must not change while the set is in use.
    std::unordered_set<std::string_view> collectors;
    for (const auto& limitation : summary.limitations)
        collectors.insert(limitation.collector);
    summary.limitedCollectorCount =
        std::min(summary.expectedCollectorCount, static_cast<double>(collectors.size()));
    summary.limitationCount = static_cast<double>(summary.limitations.size());
    summary.collectorTimeoutSeconds = wholeNumber(*raw, "collectorTimeoutSeconds");
    bool limited = !summary.limitations.empty();
    // With no collectors expected, zero completed is not a failure.
    bool nothingCompleted =
        summary.expectedCollectorCount > 0 && summary.completedCollectorCount == 0;
    summary.status = limited || nothingCompleted ? "completedWithLimitations" : "completed";
    // Nothing completed outranks limitations, so a scan with both is "insufficient", not
    // "reduced".
    summary.confidence = nothingCompleted ? "insufficient" : limited ? "reduced" : "full";
    return summary;
}

// A scan without a runtime summary counts as usable; otherwise the test is the one that leads to
// "insufficient" above.
bool isScanUsable(const std::optional<model::ScanRuntimeSummary>& summary) {
    return !summary ||
           !(summary->expectedCollectorCount > 0 && summary->completedCollectorCount == 0);
}

} // namespace telvora::payload
