#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace telvora::cli {

// The words of `telvora fleet` and `telvora import`, one set per language.
struct FleetTexts {
    std::string_view computer, score, band, change, scanned, problems, topProblem, endpoint;
    std::string_view topProblemOrReason;
    std::string_view simulated, unavailable, failed, stopped, refused, problem, computers;
    std::string_view noComputers, noProblems;
    std::string_view progress;  // {done} {total} {running}
    std::string_view collector; // {index} {total}
    std::string_view preparing;
    std::string_view stopping;            // after Ctrl+C
    std::string_view summary;             // {usable} {unavailable} {failed} {stopped} {refused}
    std::string_view duplicates;          // {count}
    std::string_view imported;            // {file} {computer} {score}
    std::string_view importedUnavailable; // {file} {computer}
    std::string_view importRefused;       // {file} {reason}
};

const FleetTexts& fleetTexts(std::string_view language);

// The text with each "{name}" replaced by its value.
std::string fillFleetText(std::string_view text,
                          std::initializer_list<std::pair<std::string_view, std::string>> values);

} // namespace telvora::cli
