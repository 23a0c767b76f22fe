/*
 * Runs the scan script in a child process and drains its two output pipes at once: a reader thread
 * takes standard error and feeds the progress sink, while the calling thread collects standard
 * output. If a stop flag is given, a further thread polls it and kills the child once it is set.
 * After the output ends, the order matters: the watcher is joined, the child is waited for, the
 * reader is joined, and then its kept lines are fetched.
 */
#include "ScanRun.h"

#include "../platform/Utf8Text.h"
#include "ScriptArguments.h"
#include "ScriptRun.h"

#include <chrono>
#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace telvora::host {
namespace {

// Ends the child when asked to stop while its output is still being read. It is joined before
// the child is waited for, so it never signals a process that was already reaped.
class StopWatch {
public:
    StopWatch(ChildProcess& child, const std::atomic<bool>* stop) {
        // Without a flag no thread starts, and end() has nothing to join.
        if (stop == nullptr) return;
        watcher_ = std::thread([this, &child, stop] {
            while (!outputEnded_.load()) {
                if (stop->load()) {
                    stopped_ = true;
                    child.kill();
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    StopWatch(const StopWatch&) = delete;
    StopWatch& operator=(const StopWatch&) = delete;
    ~StopWatch() { end(); }

    // May run twice, by hand and from the destructor: after the first join the thread is no longer
    // joinable. The watcher may be asleep, so the join can take about 50 ms.
    void end() {
        outputEnded_ = true;
        if (watcher_.joinable()) watcher_.join();
    }
    bool stopped() const { return stopped_.load(); }

private:
    std::atomic<bool> outputEnded_{false};
    std::atomic<bool> stopped_{false};
    std::thread watcher_;
};

} // namespace

Result<std::string> runScanScript(const std::filesystem::path& script, std::string_view target,
                                  const ProgressSink& sink, const std::atomic<bool>* stop) {
    const auto scriptText = scriptPathText(script);
    if (!scriptText) return Failure{"Invalid PowerShell script path."};
    auto started = ChildProcess::start(
        scriptChildSpec(*scriptText, {"-TargetComputerName", scriptTarget(target)}));
    if (!started) return Failure{"Failed to run PowerShell: " + started.error()};
    ChildProcess& child = *started;
    PipeEnd output = child.takeStandardOutput();
    if (!output.valid()) return Failure{"Unable to capture PowerShell output."};
    PipeEnd progress = child.takeStandardError();
    if (!progress.valid()) return Failure{"Unable to capture PowerShell progress."};

    std::promise<std::vector<std::string>> readerDone;
    auto retained = readerDone.get_future();
    std::thread reader;
    try {
        reader = std::thread(
            [stream = std::move(progress), sink, done = std::move(readerDone)]() mutable {
                // An exception that left the thread function would terminate the process, so it
                // travels through the promise and reappears at get().
                try {
                    done.set_value(readProgressStream(std::move(stream), sink));
                } catch (...) {
                    done.set_exception(std::current_exception());
                }
            });
    } catch (const std::exception& error) {
        child.kill();
        return Failure{std::string("Unable to start the PowerShell progress reader: ") +
                       error.what()};
    }

    StopWatch stopWatch(child, stop);
    auto payload = output.readAll();
    stopWatch.end();
    if (!payload) {
        // The child and the reader finish on their own; nothing here waits for them.
        reader.detach();
        return Failure{"Failed to read PowerShell output: " + payload.error()};
    }
    output.close();
    const auto exitCode = child.wait();
    if (!exitCode) {
        reader.detach();
        return Failure{"Failed to wait for PowerShell: " + exitCode.error()};
    }
    reader.join();
    std::vector<std::string> lines;
    try {
        lines = retained.get();
    } catch (...) {
        lines = {"PowerShell progress reader failed."};
    }
    // Comes before the exit code, so a scan that the watcher killed is reported as stopped and not
    // as failed with whatever lines were kept.
    if (stopWatch.stopped()) return Failure{std::string(scanStoppedMessage)};
    if (*exitCode == 0) return decodeUtf8Lossy(*payload);
    std::string message = "Telvora scan failed: ";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) message += '\n';
        message += lines[i];
    }
    return Failure{message};
}

} // namespace telvora::host
