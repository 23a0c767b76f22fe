/*
 * Inflates a JSON scan payload: the text is parsed, certain signals are looked up by id, and lists
 * in their raw data are replaced with many numbered copies of their first entry. All edits go
 * through pointers into the one parsed tree, which is then written back to text. A signal or list
 * that is absent is passed over, so the size reached depends on what the input holds.
 */
#include "LargePayload.h"

#include "json/JsonParse.h"
#include "json/JsonWrite.h"

namespace telvora::bench {
namespace {

// The pointer leads into the payload's own tree, so edits made through it reach the written text.
// Null when no signal has the id; the payload must have a signals list.
json::Value* rawDataOf(json::Value& payload, std::string_view id) {
    for (auto& signal : payload.find("signals")->asArray()) {
        const std::string* signalId = json::findString(signal, "id");
        if (signalId && *signalId == id) return signal.find("rawData");
    }
    return nullptr;
}

// Repeats the list's first element, giving each copy its own text so nothing deduplicates.
void grow(json::Value& raw, std::string_view key, std::size_t count, std::string_view textKey) {
    json::Value* list = raw.find(key);
    if (!list || !list->isArray() || list->asArray().empty()) return;
    json::Value model = list->asArray().front();
    json::Array items;
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        json::Value item = model;
        if (json::Value* text = item.find(textKey); text && text->isString())
            text->asString() += " #" + std::to_string(i);
        items.push_back(std::move(item));
    }
    *list = json::Value(std::move(items));
}

} // namespace

std::string largePayload(const std::string& realisticPayload, int scale) {
    json::Value payload = json::parse(realisticPayload);
    auto n = static_cast<std::size_t>(scale);
    if (json::Value* events = rawDataOf(payload, "eventLog.system.recentCriticalErrors")) {
        // Scale 2 gives 2,000 error events and 1,000 warning events.
        grow(*events, "errorEvents", 1000 * n, "message");
        grow(*events, "warningEvents", 500 * n, "message");
    }
    if (json::Value* apps = rawDataOf(payload, "applications.reliability"))
        grow(*apps, "applications", 100 * n, "applicationName");
    if (json::Value* devices = rawDataOf(payload, "devices.problemDevices")) {
        // Sets one complete device first, so grow has an element to repeat whatever the input
        // listed.
        devices->set("devices", json::Array{json::Object{{"name", "USB Composite Device"},
                                                         {"class", "USB"},
                                                         {"status", "Error"},
                                                         {"configManagerErrorCode", 43}}});
        grow(*devices, "devices", 100 * n, "name");
    }
    if (json::Value* changes = rawDataOf(payload, "system.recentChanges"))
        grow(*changes, "changes", 100 * n, "entity");
    return json::write(payload);
}

} // namespace telvora::bench
