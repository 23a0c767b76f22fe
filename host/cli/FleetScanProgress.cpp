/*
 * Shows the status of a fleet scan on a stream in one of two ways, chosen by whether a terminal
 * width was given. With a width, each call replaces the block drawn before it, using the
 * remembered number of lines; without one, each call appends the computers that have ended since.
 * Other text written to the stream while a block stands would upset the line count, so it has to
 * go through note() or come after finish().
 */
#include "FleetScanProgress.h"

#include "ScanProgressLine.h"

namespace telvora::cli {
namespace {

using Json = nlohmann::ordered_json;

std::string textOf(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

// At most `columns` characters, cut between UTF-8 characters: a wrapped line would break the
// count of lines to redraw.
std::string fitTo(const std::string& text, std::size_t columns) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted, so "é" takes one
        // column, not two.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // Stops at the first byte of the character that no longer fits: "état" in 3 columns is cut
        // before its last "t".
        if (characters++ == columns) return text.substr(0, i);
    }
    return text;
}

} // namespace

FleetScanProgress::FleetScanProgress(std::optional<std::size_t> terminalWidth,
                                     const FleetTexts& texts, std::ostream& out)
    : width_(terminalWidth), texts_(texts), out_(out) {}

void FleetScanProgress::clearBlock() {
    // Moves the cursor up to the first line of the block and erases from there to the end of the
    // screen. With nothing drawn it must not run, as terminals commonly read a count of 0 as 1.
    if (linesDrawn_ > 0) out_ << "\x1b[" << linesDrawn_ << "F\x1b[J";
    linesDrawn_ = 0;
}

void FleetScanProgress::note(const std::string& sentence) {
    clearBlock();
    out_ << sentence << '\n' << std::flush;
}

void FleetScanProgress::show(const Json& status, const RowOf& rowOf) {
    const auto& targets = status["targets"];
    if (!width_) {
        for (const auto& target : targets) {
            const std::string state = textOf(target, "state");
            if (state == "waiting" || state == "running") continue;
            // Each status lists all targets again; the insert fails for a name already printed, so
            // each computer gets one line.
            if (!reported_.insert(textOf(target, "name")).second) continue;
            std::string line;
            for (const auto& cell : rowOf(target))
                line += (line.empty() ? "" : "  ") + cell;
            out_ << line << '\n';
        }
        out_ << std::flush;
        return;
    }
    std::vector<std::string> lines;
    std::size_t running = 0;
    for (const auto& target : targets) {
        if (textOf(target, "state") != "running") continue;
        ++running;
        std::string line = "  " + textOf(target, "name") + "  ";
        if (target.contains("collectorIndex") && target["collectorIndex"].is_number())
            line += fillFleetText(texts_.collector, {{"index", target["collectorIndex"].dump()},
                                                     {"total", target["collectorTotal"].dump()}});
        else
            line += texts_.preparing;
        // Cut to whole seconds: 2900 ms shows as 2 s, and a missing value counts as 0.
        const auto elapsed = target.value("elapsedMs", 0ULL);
        line += "  " + elapsedText(std::chrono::seconds(elapsed / 1000));
        lines.push_back(std::move(line));
    }
    // Added last but placed first, since the number of running scans is known only after the loop.
    lines.insert(lines.begin(),
                 fillFleetText(texts_.progress, {{"done", status["done"].dump()},
                                                 {"total", status["total"].dump()},
                                                 {"running", std::to_string(running)}}));
    clearBlock();
    // One column is left free so that a full line does not wrap: a width of 80 gives 79
    // characters. A width of 0 or 1 still gives one.
    for (const auto& line : lines)
        out_ << fitTo(line, *width_ > 1 ? *width_ - 1 : 1) << '\n';
    out_ << std::flush;
    linesDrawn_ = lines.size();
}

void FleetScanProgress::finish() {
    clearBlock();
    out_ << std::flush;
}

} // namespace telvora::cli
