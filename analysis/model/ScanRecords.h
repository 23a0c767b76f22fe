#pragma once

#include "json/JsonValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace telvora::model {

struct ScanTarget {
    std::string type; // "local" or "remote"
    std::string computerName;
    bool operator==(const ScanTarget&) const = default;
};

struct CollectorLimitation {
    std::string collector;
    std::string category;
    std::string message;
    std::string observedAt;
    bool operator==(const CollectorLimitation&) const = default;
};

struct ScanRuntimeSummary {
    std::string status;     // "completed" | "completedWithLimitations"
    std::string confidence; // "full" | "reduced" | "insufficient"
    double expectedCollectorCount = 0;
    double completedCollectorCount = 0;
    double limitedCollectorCount = 0;
    double limitationCount = 0;
    double collectorTimeoutSeconds = 0;
    std::vector<CollectorLimitation> limitations;
    bool operator==(const ScanRuntimeSummary&) const = default;
};

// One collected fact. The seven members are carried exactly as the payload wrote them
// (any JSON type, or absent), so the result gives back what the scan produced.
struct Signal {
    std::optional<json::Value> id;
    std::optional<json::Value> source;
    std::optional<json::Value> name;
    std::optional<json::Value> status;
    std::optional<json::Value> description;
    std::optional<json::Value> collectedAt;
    std::optional<json::Value> rawData;

    // The member as text, or "" when absent or not text.
    std::string_view idText() const { return textOf(id); }
    std::string_view sourceText() const { return textOf(source); }
    std::string_view nameText() const { return textOf(name); }
    std::string_view statusText() const { return textOf(status); }
    std::string_view descriptionText() const { return textOf(description); }
    std::string_view collectedAtText() const { return textOf(collectedAt); }
    // rawData when it is an object, else nullptr.
    const json::Value* rawObject() const {
        return rawData && rawData->isObject() ? &*rawData : nullptr;
    }
    bool operator==(const Signal&) const = default;

private:
    static std::string_view textOf(const std::optional<json::Value>& v) {
        return v && v->isString() ? std::string_view(v->asString()) : std::string_view();
    }
};

} // namespace telvora::model
