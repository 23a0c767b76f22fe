/*
 * Turns the two embedded contract documents into lists of collectors and signals that the doctor
 * can search. Each list is built on first use and then kept for the rest of the program, so the
 * references and pointers handed out stay valid.
 */
#include "ContractCatalog.h"

#include "ContractDocuments.h"

#include <nlohmann/json.hpp>

namespace telvora::doctor {
namespace {

using Json = nlohmann::json;

// Parsed once and shared by the collector list and the time limit. A parse error throws, and the
// next call tries again.
const Json& scanCollectorsDocument() {
    static const Json document = Json::parse(scanCollectorsText());
    return document;
}

} // namespace

const std::vector<CatalogCollector>& scanCollectorCatalog() {
    static const std::vector<CatalogCollector> collectors = [] {
        std::vector<CatalogCollector> list;
        for (const auto& entry : scanCollectorsDocument().at("collectors"))
            list.push_back({entry.at("name").get<std::string>(),
                            entry.at("signals").get<std::vector<std::string>>()});
        return list;
    }();
    return collectors;
}

const std::vector<CatalogSignal>& signalCatalog() {
    static const std::vector<CatalogSignal> signals = [] {
        std::vector<CatalogSignal> list;
        const Json document = Json::parse(signalCatalogText());
        // Only onDemand may be missing and then reads as false; any other absent field throws.
        for (const auto& entry : document.at("signals"))
            list.push_back(
                {entry.at("id").get<std::string>(), entry.at("source").get<std::string>(),
                 entry.at("collector").get<std::string>(), entry.value("onDemand", false),
                 entry.at("rawData").get<std::vector<std::string>>()});
        return list;
    }();
    return signals;
}

// Returns null for an unknown id, so callers must check.
const CatalogSignal* findCatalogSignal(const std::string& id) {
    for (const auto& signal : signalCatalog())
        if (signal.id == id) return &signal;
    return nullptr;
}

int collectorTimeoutSeconds() {
    return scanCollectorsDocument().at("collectorTimeoutSeconds").get<int>();
}

} // namespace telvora::doctor
