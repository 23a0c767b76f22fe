#include "ScanRun.h"

#include "../platform/Utf8Text.h"
#include "ScriptArguments.h"
#include "ScriptRun.h"

#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace telvora::host {

Result<std::string> runScanScript(const std::filesystem::path& script, std::string_view target,
                                  const ProgressSink& sink) {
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

    auto payload = output.readAll();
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
    if (*exitCode == 0) return decodeUtf8Lossy(*payload);
    std::string message = "Telvora scan failed: ";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) message += '\n';
        message += lines[i];
    }
    return Failure{message};
}

} // namespace telvora::host
