#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace telvora::host {

// The page's storage keys and their text values, as seen inside one transaction.
class StoreEntries {
public:
    virtual ~StoreEntries() = default;
    virtual std::optional<std::string> read(std::string_view key) = 0;
    // The entry is not marked simulated.
    virtual void write(std::string_view key, std::string_view value) = 0;
    // A stored scan with the simulator's mark beside it, in a column of its own: the analysis
    // result stays as the engine wrote it, and a per-computer summary reads the mark without
    // reading the scan. Entries written before the column existed read as not simulated.
    virtual void writeScan(std::string_view key, std::string_view value, bool simulated) = 0;
    virtual bool readSimulated(std::string_view key) = 0;
    virtual void remove(std::string_view key) = 0;
    // In key order.
    virtual std::vector<std::string> keysStartingWith(std::string_view prefix) = 0;

    // One summary row per computer for the fleet, kept beside the scans so that listing the
    // fleet reads these rows alone, whatever the history holds.
    virtual std::optional<std::string> readFleetRow(std::string_view computerKey) = 0;
    virtual void writeFleetRow(std::string_view computerKey, std::string_view row) = 0;
    virtual std::vector<std::string> readFleetRows() = 0;
};

} // namespace telvora::host
