/*
 * Shows how far a scan has come, either as one terminal line redrawn in place or as a plain line
 * per collector. emit stores the current collector from job events, and with a terminal width a
 * second thread redraws once a second so that the elapsed time moves on. Both write to the stream
 * and touch the shared state under mutex_. finish ends the line and joins the thread; the
 * destructor calls it too.
 */
#include "ScanProgressLine.h"

#include "ScanCollectorLabels.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace telvora::cli {

std::optional<std::size_t> standardErrorTerminalWidth() {
#ifdef _WIN32
    CONSOLE_SCREEN_BUFFER_INFO console{};
    if (!::GetConsoleScreenBufferInfo(::GetStdHandle(STD_ERROR_HANDLE), &console))
        return std::nullopt;
    // Right and Left are both inside the window, hence the 1: columns 0 to 79 make 80. The visible
    // window is measured, not the screen buffer, which can be wider.
    const int columns = console.srWindow.Right - console.srWindow.Left + 1;
    return columns > 0 ? static_cast<std::size_t>(columns) : 80;
#else
    if (::isatty(STDERR_FILENO) != 1) return std::nullopt;
    winsize size{};
    // A terminal that cannot tell its width gets the classic 80 columns.
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return 80;
    return size.ws_col;
#endif
}

bool standardErrorTakesCursorMoves() {
#ifdef _WIN32
    // Consoles before Windows 10 print the sequences as text.
    const HANDLE handle = ::GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (!::GetConsoleMode(handle, &mode)) return false;
    // A console that does not have the mode yet is switched to it, and the setting stays on
    // afterwards. If the switch is refused, the answer is no.
    return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
           ::SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
#else
    // Not a test for a terminal; that is what standardErrorTerminalWidth answers.
    return true;
#endif
}

// Seconds are padded to two digits once there are minutes: 59 gives "59 s" and 65 gives "1 min 05
// s". Hours are not split off, so 3600 gives "60 min 00 s".
std::string elapsedText(std::chrono::seconds elapsed) {
    const long long seconds = elapsed.count();
    if (seconds < 60) return std::to_string(seconds) + " s";
    const long long rest = seconds % 60;
    return std::to_string(seconds / 60) + " min " + (rest < 10 ? "0" : "") + std::to_string(rest) +
           " s";
}

namespace {

// At most `columns` characters of UTF-8 text, cut between characters: a line wider than the
// terminal would wrap, and the carriage return would then rewrite only its last row.
std::string fitTo(const std::string& text, std::size_t columns) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so "é" with its two
        // bytes is one character. The cut falls on the first byte of the character that is one too
        // many.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (++characters > columns) return text.substr(0, i);
    }
    return text;
}

} // namespace

ScanProgressLine::ScanProgressLine(std::optional<std::size_t> terminalWidth,
                                   std::string_view language, std::ostream& out)
    : terminalWidth_(terminalWidth), language_(language), out_(out) {
    // Started in the body, when the members the thread uses are initialised. Without a terminal
    // there is no thread, and finish finds nothing to join.
    if (terminalWidth_) refresher_ = std::thread([this] { refreshEverySecond(); });
}

ScanProgressLine::~ScanProgressLine() {
    finish();
}

void ScanProgressLine::emit(std::string_view name, const nlohmann::ordered_json& status) {
    if (name != host::scanJobEvent || !status.is_object()) return;
    const auto collector = status.find("currentCollector");
    if (collector == status.end() || !collector->is_string()) return;
    // A missing or non-numeric field reads as 0, so an incomplete status still shows its
    // collector.
    const auto number = [&](const char* key) {
        const auto found = status.find(key);
        return found != status.end() && found->is_number() ? found->get<int>() : 0;
    };
    const int index = number("collectorIndex");
    std::lock_guard lock(mutex_);
    // Repeated events for the same collector and index are dropped, or a log would get the same
    // line many times. Events after finish are dropped too, so nothing lands in the output that
    // follows.
    if (finished_ || (*collector == collector_ && index == index_)) return;
    collector_ = collector->get<std::string>();
    index_ = index;
    total_ = number("collectorTotal");
    if (terminalWidth_) {
        draw();
        return;
    }
    out_ << "Collecting " << collector_ << " (" << index_ << "/" << total_ << ")\n";
}

void ScanProgressLine::draw() {
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::steady_clock::now() - started_);
    std::string line;
    // The index is -1 until the first accepted event, so the thread's early redraws show the
    // preparing label.
    if (index_ < 0) {
        line = std::string(preparingCollectionLabel(language_)) + " (" + elapsedText(elapsed) + ")";
    } else {
        line = std::string(scanCollectorLabel(collector_, language_)) + " (" +
               std::to_string(index_) + "/" + std::to_string(total_) + ", " + elapsedText(elapsed) +
               ")";
    }
    // The last column is left free: writing into it makes some terminals wrap at once.
    const std::size_t columns = *terminalWidth_ > 1 ? *terminalWidth_ - 1 : 1;
    // The line has no newline, so it must be flushed to appear. The sequence after the text erases
    // what is left of a longer earlier line.
    out_ << '\r' << fitTo(line, columns) << "\x1b[K" << std::flush;
    drewLine_ = true;
}

void ScanProgressLine::refreshEverySecond() {
    std::unique_lock lock(mutex_);
    // The wait releases the mutex while it sleeps and holds it again on return, as draw requires.
    // It returns false after a second without finish, which leads to a redraw, and true once
    // finished_ is set.
    while (!stopped_.wait_for(lock, std::chrono::seconds(1), [this] { return finished_; }))
        draw();
}

void ScanProgressLine::finish() {
    {
        std::lock_guard lock(mutex_);
        if (finished_) return;
        finished_ = true;
        if (drewLine_) out_ << '\n' << std::flush;
    }
    // The lock is released before the join: the thread must take the mutex to wake and see
    // finished_, so joining with it held would deadlock.
    stopped_.notify_all();
    if (refresher_.joinable()) refresher_.join();
}

} // namespace telvora::cli
