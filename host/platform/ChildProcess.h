#pragma once

#include "Result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace telvora::host {

// One end of a pipe owned by the host; closed when dropped.
class PipeEnd {
public:
    PipeEnd() = default;
    explicit PipeEnd(int descriptor) : descriptor_(descriptor) {}
    PipeEnd(PipeEnd&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    PipeEnd& operator=(PipeEnd&& other) noexcept;
    PipeEnd(const PipeEnd&) = delete;
    PipeEnd& operator=(const PipeEnd&) = delete;
    ~PipeEnd();

    bool valid() const { return descriptor_ >= 0; }
    int descriptor() const { return descriptor_; }
    void close();

    // Reads up to `capacity` bytes; 0 at end of stream; the error text on failure.
    Result<std::size_t> readSome(char* buffer, std::size_t capacity);
    // Reads to end of stream.
    Result<std::string> readAll(std::size_t initialCapacity = 8192);

private:
    int descriptor_ = -1;
};

struct ChildSpec {
    // A bare name is looked up on the executable search path.
    std::filesystem::path executable;
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> environmentAdditions;
    // Scripts and the browser yield to the user's work; a few helpers do not.
    bool lowerPriority = true;
    bool captureOutput = true;
};

struct CompletedRun {
    int exitCode = 0;
    std::string standardOutput;
    std::string standardError;
};

// A started child. Standard input is closed to it. Dropping an unreaped child leaves it
// running and reaps it in the background, so no zombie stays behind.
class ChildProcess {
public:
    static Result<ChildProcess> start(const ChildSpec& spec);

    // The moved-from child is marked reaped, so its destructor leaves the process alone.
    ChildProcess(ChildProcess&& other) noexcept
        : id_(std::exchange(other.id_, -1)), reaped_(std::exchange(other.reaped_, true)),
          standardOutput_(std::move(other.standardOutput_)),
          standardError_(std::move(other.standardError_)) {}
    ChildProcess& operator=(ChildProcess&&) = delete;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    long id() const { return id_; }
    PipeEnd takeStandardOutput() { return std::move(standardOutput_); }
    PipeEnd takeStandardError() { return std::move(standardError_); }

    // Exit code; a child ended by a signal reports 128 + the signal number.
    Result<int> wait();
    // The exit code once ended, nothing while it runs.
    Result<std::optional<int>> tryWait();
    void kill();

private:
    explicit ChildProcess(long id) : id_(id) {}

    long id_ = -1;
    bool reaped_ = false;
    PipeEnd standardOutput_;
    PipeEnd standardError_;
};

// Starts the child, drains both outputs at the same time (no deadlock on large output)
// and waits for it. A start or collection failure is the operating system's error text.
Result<CompletedRun> runToCompletion(const ChildSpec& spec);

} // namespace telvora::host
