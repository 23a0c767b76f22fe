#include "ProgressReader.h"

#include "../platform/Utf8Text.h"

namespace telvora::host {
namespace {

bool isBlank(std::string_view line) {
    return trimWhiteSpace(line).empty();
}

void takeLine(std::string_view raw, const ProgressSink& sink, std::vector<std::string>& kept) {
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    std::string line = decodeUtf8Lossy(raw);
    if (auto progress = parseProgressLine(line)) {
        sink(*progress);
    } else if (!isBlank(line)) {
        kept.push_back(std::move(line));
    }
}

} // namespace

std::vector<std::string> readProgressStream(PipeEnd stream, const ProgressSink& sink) {
    std::vector<std::string> kept;
    std::string pending;
    // Bytes of `pending` already searched for a line feed: a long line is scanned once.
    std::size_t searched = 0;
    char buffer[8192];
    for (;;) {
        auto got = stream.readSome(buffer, sizeof buffer);
        // A broken pipe ends the reading like the end of the stream.
        if (!got || *got == 0) break;
        pending.append(buffer, *got);
        std::size_t start = 0;
        for (std::size_t end; (end = pending.find('\n', searched)) != std::string::npos;) {
            takeLine(std::string_view(pending).substr(start, end - start), sink, kept);
            start = end + 1;
            searched = start;
        }
        pending.erase(0, start);
        searched = pending.size();
    }
    if (!pending.empty()) takeLine(pending, sink, kept);
    stream.close();
    return kept;
}

} // namespace telvora::host
