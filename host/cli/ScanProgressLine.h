#pragma once

#include "jobs/EventSink.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>

namespace telvora::cli {

// Columns of the terminal that standard error writes to; nothing when it is not a terminal.
std::optional<std::size_t> standardErrorTerminalWidth();
// Whether the terminal of standard error moves its cursor on ANSI sequences (redrawn blocks).
bool standardErrorTakesCursorMoves();

// "12 s", "1 min 05 s": time since the scan started.
std::string elapsedText(std::chrono::seconds elapsed);

// Collector progress of a scan. On a terminal, one line rewritten in place with the collector's
// label, n/total and the elapsed time, refreshed every second so a slow collector still shows
// time passing; anywhere else (a log, a pipe) one plain line per collector, as logs want.
class ScanProgressLine final : public host::EventSink {
public:
    ScanProgressLine(std::optional<std::size_t> terminalWidth, std::string_view language,
                     std::ostream& out);
    ~ScanProgressLine() override;
    ScanProgressLine(const ScanProgressLine&) = delete;
    ScanProgressLine& operator=(const ScanProgressLine&) = delete;

    void emit(std::string_view name, const nlohmann::ordered_json& status) override;

    // Ends the progress line so that what follows starts on a line of its own.
    void finish();

private:
    void draw(); // with mutex_ held
    void refreshEverySecond();

    std::optional<std::size_t> terminalWidth_;
    std::string language_;
    std::ostream& out_;
    const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool finished_ = false;
    bool drewLine_ = false;
    std::string collector_;
    int index_ = -1;
    int total_ = 0;
    std::thread refresher_;
};

} // namespace telvora::cli
