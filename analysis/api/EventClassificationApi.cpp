/*
 * Reads a JSON array of events, classifies them one at a time and answers with an array of class
 * names.
 */
#include "api/ApiResponse.h"
#include "api/EngineApi.h"
#include "rules/eventlog/EventClassification.h"
#include "signals/SystemEventsReader.h"
#include "json/JsonWrite.h"

namespace telvora::api {

EngineResponse classifySystemEventsText(std::string_view eventsJson) {
    return respond([&] {
        json::Value document = parseDocument(eventsJson, "events");
        if (!document.isArray()) throw std::invalid_argument("The events must be a JSON array.");
        json::Array classes;
        classes.reserve(document.asArray().size());
        // Each pass appends one name, even for an entry that is no event object, so position i of
        // the answer belongs to position i of the input.
        for (const auto& entry : document.asArray()) {
            auto classification = rules::classifyEvent(signals::readEventEntry(entry));
            classes.emplace_back(std::string(rules::eventClassName(classification.classification)));
        }
        return json::write(json::Value(std::move(classes)));
    });
}

} // namespace telvora::api
