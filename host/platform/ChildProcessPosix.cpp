/*
 * Starts programs with fork and exec, collects what they print through pipes and turns their end
 * into an exit code. start prepares the argument and environment arrays before the fork, then
 * learns from a third pipe whether the exec worked. runToCompletion takes both output ends from
 * it, polls them until they reach end of stream and then waits. Once a wait has collected the
 * child, reaped_ keeps kill and the destructor away from its id, which the system may by then have
 * given to another process.
 */
#include "ChildProcess.h"

#include "ExecutableSearch.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace telvora::host {
namespace {

std::string errorText(int number) {
    return std::generic_category().message(number);
}

// A normal exit(3) gives 3; an end by SIGKILL, signal 9, gives 128 + 9 = 137.
int exitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 1;
}

std::vector<std::string> childEnvironment(const ChildSpec& spec) {
    std::vector<std::string> entries;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        // Without an '=' find returns npos, and the whole entry counts as the name.
        const auto name = text.substr(0, text.find('='));
        bool replaced = false;
        for (const auto& [key, value] : spec.environmentAdditions)
            replaced |= key == name;
        if (!replaced) entries.emplace_back(text);
    }
    for (const auto& [key, value] : spec.environmentAdditions)
        entries.push_back(key + "=" + value);
    return entries;
}

// The pointers lead into the strings' own buffers, so the vector must outlive them unchanged. The
// closing null is how exec finds the end.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void becomeChild(const ChildSpec& spec, const char* program, char** argv, char** envp,
                              int outWrite, int errWrite, int reportWrite) {
    // The signal mask survives exec: a signal blocked in the forking thread would stay blocked in
    // the new program.
    sigset_t all;
    sigemptyset(&all);
    sigprocmask(SIG_SETMASK, &all, nullptr);
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigaction(SIGPIPE, &defaultAction, nullptr);
    // Its own process group, so a kill reaches whatever the script started.
    setpgid(0, 0);
    if (spec.lowerPriority) {
        // -1 is also a valid priority, so only errno, cleared beforehand, can tell a failure.
        errno = 0;
        const int current = getpriority(PRIO_PROCESS, 0);
        if (errno == 0) setpriority(PRIO_PROCESS, 0, current + 10);
    }
    const int nothing = open("/dev/null", O_RDWR);
    if (nothing >= 0) dup2(nothing, STDIN_FILENO);
    // dup2 leaves close-on-exec off on the copy, so the standard streams survive the exec while
    // the original pipe ends close.
    dup2(outWrite >= 0 ? outWrite : nothing, STDOUT_FILENO);
    dup2(errWrite >= 0 ? errWrite : nothing, STDERR_FILENO);
    execve(program, argv, envp);
    // Reached only when execve failed, as a successful one does not return.
    const int failure = errno;
    [[maybe_unused]] auto written = write(reportWrite, &failure, sizeof failure);
    // _exit skips the exit handlers and stdio buffers copied from the host, which exit would run
    // and flush a second time.
    _exit(127);
}

} // namespace

void PipeEnd::close() {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
}

Result<std::size_t> PipeEnd::readSome(char* buffer, std::size_t capacity) {
    for (;;) {
        const ssize_t count = ::read(descriptor_, buffer, capacity);
        if (count >= 0) return static_cast<std::size_t>(count);
        if (errno != EINTR) return Failure{errorText(errno)};
    }
}

Result<ChildProcess> ChildProcess::start(const ChildSpec& spec) {
    const auto program = resolveExecutable(spec.executable);
    if (!program) return Failure{errorText(ENOENT)};
    const std::string programText = program->string();

    std::vector<std::string> argumentTexts{spec.executable.string()};
    argumentTexts.insert(argumentTexts.end(), spec.arguments.begin(), spec.arguments.end());
    // Built before the fork, because allocating memory in the child could hang on a lock another
    // host thread held at that moment.
    auto environmentTexts = childEnvironment(spec);
    auto argv = pointersTo(argumentTexts);
    auto envp = pointersTo(environmentTexts);

    int out[2] = {-1, -1}, err[2] = {-1, -1}, report[2] = {-1, -1};
    const auto closeAll = [&] {
        for (int fd : {out[0], out[1], err[0], err[1], report[0], report[1]})
            if (fd >= 0) ::close(fd);
    };
    // Close-on-exec everywhere: a pipe leaked into a sibling's child would hold it open.
    if (::pipe2(report, O_CLOEXEC) != 0 ||
        (spec.captureOutput && (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0))) {
        const int failure = errno;
        closeAll();
        return Failure{errorText(failure)};
    }

    const pid_t pid = ::fork();
    if (pid < 0) {
        const int failure = errno;
        closeAll();
        return Failure{errorText(failure)};
    }
    if (pid == 0)
        becomeChild(spec, programText.c_str(), argv.data(), envp.data(), out[1], err[1], report[1]);

    // While the host kept a write end open, neither the report read below nor the later output
    // reads could reach end of stream.
    for (int* end : {&out[1], &err[1], &report[1]}) {
        if (*end >= 0) ::close(*end);
        *end = -1;
    }
    int execFailure = 0;
    ssize_t got = 0;
    // Blocks until the exec settles: success closes the report pipe and gives 0 bytes, failure
    // delivers the child's errno as one whole int.
    do {
        got = ::read(report[0], &execFailure, sizeof execFailure);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    report[0] = -1;

    ChildProcess child(pid);
    child.standardOutput_ = PipeEnd(out[0]);
    child.standardError_ = PipeEnd(err[0]);
    if (got == static_cast<ssize_t>(sizeof execFailure)) {
        // The child is already leaving with 127; this reaps it, and the caller gets the exec error
        // instead of that code.
        child.wait();
        return Failure{errorText(execFailure)};
    }
    return child;
}

ChildProcess::~ChildProcess() {
    if (id_ > 0 && !reaped_) {
        const pid_t pid = static_cast<pid_t>(id_);
        // waitpid may block for as long as the child runs, so it gets its own thread, with the id
        // copied because the object is going away.
        std::thread([pid] {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    }
}

Result<int> ChildProcess::wait() {
    int status = 0;
    for (;;) {
        if (::waitpid(static_cast<pid_t>(id_), &status, 0) >= 0) break;
        if (errno != EINTR) return Failure{errorText(errno)};
    }
    reaped_ = true;
    return exitCodeOf(status);
}

Result<std::optional<int>> ChildProcess::tryWait() {
    int status = 0;
    pid_t ended = 0;
    do {
        ended = ::waitpid(static_cast<pid_t>(id_), &status, WNOHANG);
    } while (ended < 0 && errno == EINTR);
    if (ended < 0) return Failure{errorText(errno)};
    // With WNOHANG, 0 means that the child exists but has not ended yet.
    if (ended == 0) return std::optional<int>();
    reaped_ = true;
    return std::optional<int>(exitCodeOf(status));
}

void ChildProcess::kill() {
    // The negative id addresses the process group the child made with setpgid. start returns after
    // the exec, so the group exists by then.
    if (id_ > 0 && !reaped_) ::kill(-static_cast<pid_t>(id_), SIGKILL);
}

Result<CompletedRun> runToCompletion(const ChildSpec& spec) {
    auto started = ChildProcess::start(spec);
    if (!started) return Failure{started.error()};
    ChildProcess& child = *started;
    PipeEnd streams[2] = {child.takeStandardOutput(), child.takeStandardError()};
    std::string collected[2];
    std::string failure;
    char chunk[65536];
    // Without captureOutput both ends are invalid, so the loop is skipped and only the wait
    // remains.
    while (failure.empty() && (streams[0].valid() || streams[1].valid())) {
        pollfd watched[2];
        nfds_t count = 0;
        int which[2];
        for (int i = 0; i < 2; ++i) {
            if (!streams[i].valid()) continue;
            watched[count] = {streams[i].descriptor(), POLLIN, 0};
            // Maps a poll slot back to its stream: once output is closed, slot 0 holds the errors
            // and which[0] is 1.
            which[count++] = i;
        }
        if (::poll(watched, count, -1) < 0) {
            if (errno != EINTR) failure = errorText(errno);
            continue;
        }
        for (nfds_t k = 0; k < count; ++k) {
            // Hang-up counts as well as data: a pipe whose writers are gone may report only
            // POLLHUP, and the read then returns 0.
            if (watched[k].revents == 0) continue;
            auto got = streams[which[k]].readSome(chunk, sizeof chunk);
            if (!got) {
                failure = got.error();
                break;
            }
            if (*got == 0)
                streams[which[k]].close();
            else
                collected[which[k]].append(chunk, *got);
        }
    }
    if (!failure.empty()) {
        child.kill();
        return Failure{failure};
    }
    // End of stream on both pipes does not mean the child has ended, since it may close its
    // outputs and run on.
    auto exitCode = child.wait();
    if (!exitCode) return Failure{exitCode.error()};
    return CompletedRun{*exitCode, std::move(collected[0]), std::move(collected[1])};
}

} // namespace telvora::host
