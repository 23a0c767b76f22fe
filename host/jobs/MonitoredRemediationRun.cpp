/*
 * Runs a confirmed remediation as a child process. Two reader threads empty stdout and stderr
 * while the calling thread alternates between checking for the exit and reading the progress file.
 * Both pipes need a reader before the loop begins, since a child blocked on a full pipe would not
 * exit. After the exit the readers are joined, the progress file is deleted and the exit code
 * decides between output and error text.
 */
#include "MonitoredRemediationRun.h"

#include "../platform/Utf8Text.h"

#include <fstream>
#include <future>
#include <sstream>
#include <thread>

namespace telvora::host {
namespace {

using ReadOutcome = Result<std::string>;

// One reader per pipe; its outcome travels over a one-shot channel.
std::future<ReadOutcome> readInBackground(PipeEnd stream, std::thread& reader) {
    std::promise<ReadOutcome> channel;
    auto received = channel.get_future();
    // Pipe and promise are moved into the thread, which then owns them; mutable is needed because
    // set_value is not const.
    reader = std::thread([stream = std::move(stream), channel = std::move(channel)]() mutable {
        channel.set_value(stream.readAll());
    });
    return received;
}

// Gives nothing when the file is absent or unreadable, which is normal before the script's first
// report; the poll loop tries again.
std::optional<std::string> readProgressText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// A future can be read once, so this is called once per channel. A channel that throws becomes a
// failure text like a failed read.
Result<std::string> receive(std::future<ReadOutcome>& channel, const std::string& stream) {
    try {
        ReadOutcome outcome = channel.get();
        if (!outcome)
            return Failure{"Unable to read remediation " + stream + ": " + outcome.error()};
        return std::move(*outcome);
    } catch (const std::exception& error) {
        return Failure{"Unable to receive remediation " + stream + ": " + error.what()};
    }
}

void removeQuietly(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

} // namespace

Result<std::string>
runMonitoredRemediation(const ChildSpec& spec, const std::filesystem::path& progressFile,
                        std::chrono::milliseconds pollInterval,
                        const std::function<void(const RemediationProgress&)>& onProgress) {
    auto started = ChildProcess::start(spec);
    if (!started) return Failure{"Failed to run remediation PowerShell: " + started.error()};
    ChildProcess& child = *started;
    PipeEnd output = child.takeStandardOutput();
    if (!output.valid()) return Failure{"Unable to capture remediation stdout."};
    PipeEnd errors = child.takeStandardError();
    if (!errors.valid()) return Failure{"Unable to capture remediation stderr."};

    std::thread outputReader, errorReader;
    std::future<ReadOutcome> outputChannel, errorChannel;
    try {
        outputChannel = readInBackground(std::move(output), outputReader);
        errorChannel = readInBackground(std::move(errors), errorReader);
    } catch (const std::exception& error) {
        // If the second reader could not start, the first is already reading from a live child.
        // Killing the child before the join keeps an open pipe from holding the join up.
        child.kill();
        if (outputReader.joinable()) outputReader.join();
        return Failure{std::string("Unable to start the remediation output readers: ") +
                       error.what()};
    }

    std::optional<std::string> lastAccepted;
    int exitCode = 0;
    for (;;) {
        auto ended = child.tryWait();
        if (!ended) {
            // Without an exit status the loop has no way to end. Both readers must be joined
            // before returning, because destroying a joinable std::thread terminates the process.
            child.kill();
            removeQuietly(progressFile);
            outputReader.join();
            errorReader.join();
            return Failure{"Unable to monitor remediation process: " + ended.error()};
        }
        if (ended->has_value()) {
            exitCode = **ended;
            break;
        }
        // lastAccepted starts empty, which differs from any text. It moves on only after a
        // successful parse, so a half-written file is tried again at the next poll, while an
        // unchanged one is not reported twice.
        if (auto text = readProgressText(progressFile);
            text && !trimWhiteSpace(*text).empty() && text != lastAccepted) {
            if (auto progress = parseRemediationProgress(*text)) {
                onProgress(*progress);
                lastAccepted = std::move(text);
            }
        }
        std::this_thread::sleep_for(pollInterval);
    }

    outputReader.join();
    errorReader.join();
    removeQuietly(progressFile);
    auto standardOutput = receive(outputChannel, "stdout");
    if (!standardOutput) return Failure{standardOutput.error()};
    auto standardError = receive(errorChannel, "stderr");
    if (!standardError) return Failure{standardError.error()};
    if (exitCode == 0) return decodeUtf8Lossy(*standardOutput);
    return Failure{"Remediation failed: " + trimWhiteSpace(decodeUtf8Lossy(*standardError))};
}

} // namespace telvora::host
