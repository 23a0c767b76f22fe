#pragma once

#include <string_view>

namespace telvora::cli {

// The words of `telvora history`, one set per language.
struct HistoryTexts {
    std::string_view computer, score, latestScan, scans, problems;
    std::string_view finished, scanId;
    // The column that marks what the endpoint simulator answered, shown only when a row has it.
    std::string_view endpoint, simulated;
    // Who stored the scan, shown only when some row names it.
    std::string_view recordedBy;
    std::string_view accountOnComputer; // {account} {computer}
    std::string_view noScans;
    std::string_view noScansOf; // {computer}
};

const HistoryTexts& historyTexts(std::string_view language);

} // namespace telvora::cli
