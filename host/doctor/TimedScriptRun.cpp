/*
 * Starts a child, empties its two pipes on background threads and polls for its end until the
 * limit passes. The reader results are collected only after that loop, once the child has ended or
 * been killed. Without an exit code the collected text is dropped and completed stays empty.
 */
#include "TimedScriptRun.h"

#include <future>
#include <thread>

namespace telvora::doctor {

host::Result<TimedRun> runWithin(const host::ChildSpec& spec, std::chrono::milliseconds limit) {
    const auto started = std::chrono::steady_clock::now();
    auto child = host::ChildProcess::start(spec);
    if (!child) return host::Failure{child.error()};
    // Each output on its own reader, so a child that fills one pipe never blocks the other.
    auto drain = [](host::PipeEnd pipe) {
        // std::launch::async starts the reader at once; a deferred one would wait for get(), after
        // the loop, while a full pipe blocks the child.
        return std::async(std::launch::async, [pipe = std::move(pipe)]() mutable {
            auto text = pipe.readAll();
            return text ? std::move(*text) : std::string();
        });
    };
    auto output = drain(child->takeStandardOutput());
    auto error = drain(child->takeStandardError());

    std::optional<int> exitCode;
    bool killed = false;
    for (;;) {
        // Asked before the clock is read, so a child that has already ended counts as completed
        // even past the limit.
        auto ended = child->tryWait();
        if (!ended) {
            child->kill();
            killed = true;
            break;
        }
        if (*ended) {
            exitCode = **ended;
            break;
        }
        if (std::chrono::steady_clock::now() - started >= limit) {
            child->kill();
            killed = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (killed) (void)child->wait();
    TimedRun run;
    std::string standardOutput = output.get();
    std::string standardError = error.get();
    run.duration = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    if (exitCode)
        run.completed =
            host::CompletedRun{*exitCode, std::move(standardOutput), std::move(standardError)};
    return run;
}

} // namespace telvora::doctor
