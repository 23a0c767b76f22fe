#pragma once

#include "FleetTexts.h"

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace telvora::cli {

// The progress of a fleet scan. On a terminal, one block redrawn in place: done/total and one
// line per running scan with its collector and elapsed time. Anywhere else (a log, a pipe),
// one line per computer as it finishes.
class FleetScanProgress {
public:
    using RowOf = std::function<std::vector<std::string>(const nlohmann::ordered_json& target)>;

    FleetScanProgress(std::optional<std::size_t> terminalWidth, const FleetTexts& texts,
                      std::ostream& out);

    void show(const nlohmann::ordered_json& status, const RowOf& rowOf);
    // A sentence of its own, kept above the block.
    void note(const std::string& sentence);
    // Clears the block so that what follows starts on a clean line.
    void finish();

private:
    void clearBlock();

    std::optional<std::size_t> width_;
    const FleetTexts& texts_;
    std::ostream& out_;
    std::size_t linesDrawn_ = 0;
    std::set<std::string> reported_;
};

} // namespace telvora::cli
