/*
 * Summarises the raw signals of the scan by source. countBySource groups and sorts them, and each
 * group becomes one box with its total, its warnings and its criticals. Unlike the bars by domain,
 * nothing is dropped here: signals without a usable source are gathered under "unknown".
 */
#include "report/HtmlEscape.h"
#include "report/SourceDisplayName.h"
#include "report/sections/ReportSections.h"
#include "text/Collation.h"
#include "text/TextCase.h"

#include <algorithm>
#include <cstddef>

namespace telvora::report {
namespace {

// warnings and criticals are parts of count, so together they never exceed it.
struct SourceCounts {
    std::string source;
    std::size_t count = 0;
    std::size_t warnings = 0;
    std::size_t criticals = 0;
};

std::vector<SourceCounts> countBySource(const std::vector<model::Signal>& signals) {
    std::vector<SourceCounts> groups;
    for (const auto& signal : signals) {
        // A missing source and one that is not a string are treated alike. The view points into
        // the signal or at a literal, so it stays valid for this round of the loop.
        const std::string_view source = signal.source && signal.source->isString()
                                            ? std::string_view(signal.source->asString())
                                            : std::string_view("unknown");
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const SourceCounts& g) { return g.source == source; });
        // Growing the vector can invalidate the old iterator, so group is taken anew from insert.
        // The counters of the new entry start at zero.
        if (group == groups.end()) group = groups.insert(groups.end(), {std::string(source)});
        ++group->count;
        const std::string_view status = signal.statusText();
        // Other states only raise the total.
        if (status == "warning") ++group->warnings;
        if (status == "critical") ++group->criticals;
    }
    // Sources that collate as equal keep the order in which they were first seen.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const SourceCounts& a, const SourceCounts& b) {
                         return text::collatedLess(a.source, b.source);
                     });
    return groups;
}

void appendModule(std::string& out, std::string_view name, std::string_view line) {
    out += "<div class=\"module\"><strong>";
    appendEscaped(out, name);
    out += "</strong>";
    appendEscaped(out, line);
    out += "</div>\n";
}

} // namespace

void writeTechnicalAppendix(const ReportContext& context, std::string& out) {
    const auto& labels = context.labels;
    out += "<section class=\"appendix\">\n<h2>";
    appendEscaped(out, labels.technicalSummary);
    out += "</h2>\n<p class=\"note\">";
    appendEscaped(out, labels.technicalSummaryNote);
    out += "</p>\n<div class=\"module-grid\">\n";
    const auto groups = countBySource(context.input.scan.signals);
    // An empty grid would look broken, so one box with only a name says there are no signals.
    if (groups.empty()) appendModule(out, labels.noSignals, "");
    // The label is written as a heading elsewhere and is lowered for use in mid-sentence.
    const std::string signalsWord = text::lowerForDisplay(labels.signals);
    for (const auto& group : groups)
        appendModule(out, sourceDisplayName(group.source, context.french),
                     std::to_string(group.count) + " " + signalsWord + " · " +
                         std::to_string(group.warnings) + " " + std::string(labels.warnings) +
                         " · " + std::to_string(group.criticals) + " " +
                         std::string(labels.criticals));
    out += "</div>\n</section>\n";
}

} // namespace telvora::report
