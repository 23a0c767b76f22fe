// The host's performance figures: ensure on an intact runtime, scan job overhead over the
// child's own run time, and many scan jobs with many pollers (peak memory).
#include "../jobs/EventSink.h"
#include "../jobs/ScanJobRegistry.h"
#include "../powershell/ScriptRun.h"
#include "../runtime/Fnv1a.h"
#include "../runtime/RuntimeMaterializer.h"
#include "../runtime/ScriptKeystream.h"

#include <benchmark/benchmark.h>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace telvora::host {
namespace {

// Scripts scrambled like the build step does it, owned for the benchmark's life.
class BenchTable {
public:
    // Works in two passes because the entries point at the bytes inside stored_. Adding to that
    // vector can move its strings, so the pointers are taken only once it has its final size.
    explicit BenchTable(const std::map<std::string, std::string>& scripts) {
        for (const auto& [path, bytes] : scripts) {
            paths_.push_back(path);
            stored_.push_back(applyScriptKeystream(path, bytes));
            // The hash covers the plain script, not the scrambled bytes stored beside it.
            hashes_.push_back(fnv1a64(bytes));
        }
        for (std::size_t i = 0; i < paths_.size(); ++i) {
            entries_.push_back({paths_[i],
                                reinterpret_cast<const unsigned char*>(stored_[i].data()),
                                stored_[i].size(), hashes_[i]});
        }
    }
    // The span is valid only while the table lives, so each benchmark declares its table before
    // the materializer that uses it.
    std::span<const EmbeddedScript> entries() const { return entries_; }

private:
    std::vector<std::string> paths_, stored_;
    std::vector<std::uint64_t> hashes_;
    std::vector<EmbeddedScript> entries_;
};

// The process id in the name keeps two benchmark processes apart. The folder is created on the
// first call and the same path is returned afterwards.
std::filesystem::path benchFolder() {
    static const auto folder = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("telvora-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anything runs or reads it.
    std::ofstream(path, std::ios::binary) << text;
}

// PowerShell's stand-in: drops the fixed head and runs the shell script it names.
void installStandIn() {
    // The static makes this happen once per process however many benchmarks call it. It has to
    // come before the first script is started, since it sets the environment variable naming the
    // program to run.
    static const bool installed = [] {
        const auto path = benchFolder() / "powershell-stand-in";
        // The sixth argument is the script's path; the first five are dropped and those after it
        // are passed on. The exec replaces this shell, so no extra process stays around the
        // script.
        writeText(path, "#!/bin/sh\nscript=\"$6\"\nshift 6\nexec /bin/sh \"$script\" \"$@\"\n");
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        ::setenv("TELVORA_POWERSHELL", path.c_str(), 1);
        return true;
    }();
    (void)installed;
}

// 51 scripts from 0.2 KB to 14 KB, about 270 KB in all, like the real table.
std::map<std::string, std::string> runtimeLikeScripts() {
    std::map<std::string, std::string> scripts;
    std::size_t total = 0;
    for (int i = 0; i < 51; ++i) {
        // 200 + 14,000 + 49 × 5,100 = 264,100 bytes.
        const std::size_t size = i == 0 ? 200 : i == 1 ? 14000 : 5100;
        scripts["collectors/script-" + std::to_string(100 + i) + ".ps1"] =
            std::string(size, static_cast<char>('a' + i % 26));
        total += size;
    }
    return scripts;
}

void ensureOnIntactDirectory(benchmark::State& state) {
    const auto scripts = runtimeLikeScripts();
    BenchTable table(scripts);
    const auto directory = benchFolder() / "ensure";
    RuntimeMaterializer runtime(
        table.entries(), [directory]() -> Result<std::filesystem::path> { return directory; });
    // This first call runs before timing starts, so the timed calls find the directory already in
    // place.
    if (!runtime.ensure()) state.SkipWithError("first ensure failed");
    std::size_t bytes = 0;
    for (const auto& [path, text] : scripts)
        bytes += text.size();
    for (auto _ : state) {
        // The lease ends with each iteration, so its release is part of the measured time.
        auto lease = runtime.ensure();
        benchmark::DoNotOptimize(lease.ok());
    }
    state.counters["files"] = static_cast<double>(scripts.size());
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ensureOnIntactDirectory)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Waits for a job's final event.
class CompletionSink final : public EventSink {
public:
    void emit(std::string_view, const nlohmann::ordered_json& status) override {
        // Progress events are ignored. A failed job counts as ended too, otherwise the waiting
        // benchmark would hang; callers tell the two apart by asking for the result.
        if (status["state"] != "completed" && status["state"] != "failed") return;
        std::lock_guard lock(mutex_);
        ++ended_;
        changed_.notify_all();
    }
    void waitForEnded(int count) {
        std::unique_lock lock(mutex_);
        // The count is tested under the lock before any waiting, so jobs that ended before this
        // call are not missed.
        changed_.wait(lock, [&] { return ended_ >= count; });
    }
    // Call it before starting jobs: a count left from the previous iteration would let
    // waitForEnded return at once.
    void reset() {
        std::lock_guard lock(mutex_);
        ended_ = 0;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int ended_ = 0;
};

std::string scanRunnerBody() {
    const auto payload = benchFolder() / "payload.json";
    // The JSON around the filler takes 14 characters, 12 before and 2 after, so the file is
    // exactly 1,048,576 bytes.
    writeText(payload, "{\"signals\":\"" + std::string(1024 * 1024 - 14, 'x') + "\"}");
    // The 23 progress lines go to standard error, which leaves the payload alone on standard
    // output.
    return "i=1\nwhile [ $i -le 23 ]; do printf '__TELVORA_PROGRESS__|%d|23|collector-%d\\n' $i $i "
           ">&2; "
           "i=$((i+1)); done\ncat '" +
           payload.string() + "'\n";
}

// The child alone: the same runner started and drained to completion, no job around it.
void scanRunnerAlone(benchmark::State& state) {
    installStandIn();
    const auto script = benchFolder() / "alone" / "run-scan.ps1";
    writeText(script, scanRunnerBody());
    for (auto _ : state) {
        auto run = runScriptToCompletion(script.string(), {"-TargetComputerName", "localhost"});
        // The exact size shows that the whole payload was drained, not only that the child ended.
        if (!run || run->standardOutput.size() != 1024 * 1024) state.SkipWithError("runner failed");
    }
}
BENCHMARK(scanRunnerAlone)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The whole job: start → completed, as the page sees it.
void scanJobStartToCompleted(benchmark::State& state) {
    installStandIn();
    BenchTable table({{"runners/run-scan.ps1", scanRunnerBody()}});
    const auto directory = benchFolder() / "job";
    RuntimeMaterializer runtime(
        table.entries(), [directory]() -> Result<std::filesystem::path> { return directory; });
    CompletionSink sink;
    ScanJobRegistry scans(runtime, sink);
    for (auto _ : state) {
        sink.reset();
        auto jobId = scans.start("localhost");
        if (!jobId) state.SkipWithError("start failed");
        sink.waitForEnded(1);
        if (!scans.result(*jobId)) state.SkipWithError("job failed");
    }
}
// Runs the same body as scanRunnerAlone with the same unit and repetitions, so the difference
// between the two is the cost of the job around the child.
BENCHMARK(scanJobStartToCompleted)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// 100 jobs at once while 50 pollers read statuses and results; peak RSS of the process.
void hundredScansFiftyPollers(benchmark::State& state) {
    installStandIn();
    BenchTable table({{"runners/run-scan.ps1", scanRunnerBody()}});
    const auto directory = benchFolder() / "many";
    RuntimeMaterializer runtime(
        table.entries(), [directory]() -> Result<std::filesystem::path> { return directory; });
    CompletionSink sink;
    ScanJobRegistry scans(runtime, sink);
    int completed = 0;
    for (auto _ : state) {
        sink.reset();
        std::vector<std::string> ids;
        // All ids are in place before the first poller starts, so the threads can read the vector
        // without a lock.
        for (int i = 0; i < 100; ++i)
            ids.push_back(*scans.start("pc-" + std::to_string(i)));
        std::atomic<bool> done{false};
        std::vector<std::thread> pollers;
        for (int p = 0; p < 50; ++p) {
            pollers.emplace_back([&, p] {
                while (!done) {
                    // Poller p reads jobs p and p + 50, so poller 7 takes 7 and 57 and each job
                    // has one poller.
                    for (std::size_t i = p; i < ids.size(); i += 50) {
                        benchmark::DoNotOptimize(scans.status(ids[i]).ok());
                        benchmark::DoNotOptimize(scans.result(ids[i]).ok());
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            });
        }
        // The pollers hold references to ids and done, so they must be stopped and joined before
        // this iteration's locals go away.
        sink.waitForEnded(100);
        done = true;
        for (auto& poller : pollers)
            poller.join();
        completed = 0;
        for (const auto& id : ids)
            completed += scans.result(id).ok() ? 1 : 0;
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["completed"] = completed;
    // Linux reports ru_maxrss in KiB, so 204,800 becomes 200 MiB. It is the peak since the process
    // began, so benchmarks run earlier count too, while child processes do not.
    state.counters["peakRssMiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(hundredScansFiftyPollers)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace telvora::host

BENCHMARK_MAIN();
