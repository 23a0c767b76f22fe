#pragma once

#include <string>
#include <vector>

namespace telvora::doctor {

struct CatalogSignal {
    std::string id;
    std::string source;
    std::string collector;
    bool onDemand = false;
    // Dotted paths below rawData; "name[]" marks the members of a list's entries.
    std::vector<std::string> rawDataFields;
};

struct CatalogCollector {
    std::string name;
    std::vector<std::string> signalIds;
};

// The scan collectors in the runner's order, with the signals each produces.
const std::vector<CatalogCollector>& scanCollectorCatalog();
// Every signal of the catalog, the deep analyses' ones included.
const std::vector<CatalogSignal>& signalCatalog();
const CatalogSignal* findCatalogSignal(const std::string& id);
// The time limit the scan runner gives each collector.
int collectorTimeoutSeconds();

} // namespace telvora::doctor
