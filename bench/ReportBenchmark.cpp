// Report generation against the analysis it reports on, for the realistic payload and a
// generated one of about 5 MB. After the runs it prints report / analysis for each.
#include "LargePayload.h"

#include "api/EngineApi.h"
#include "report/BuildReport.h"
#include "report/ReportRequestJson.h"
#include "json/JsonParse.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

namespace {

// Given to the analysis and written into the report request, so neither depends on the day of the
// run.
constexpr const char* kNow = "2024-05-01T10:05:00Z";
constexpr std::size_t kLargeBytes = 5'000'000;

// Reads in binary mode, so the bytes and the size shown in the table are those on disk.
std::string readFixture(const char* name) {
    std::ifstream file(std::string(TELVORA_FIXTURES_DIR) + "/" + name, std::ios::binary);
    if (!file) throw std::runtime_error(std::string("missing fixture ") + name);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// 0: the realistic payload; 1: the smallest generated one of at least 5 MB.
const std::string& payloadFor(int which) {
    // A std::map never moves its entries, so a reference returned for one payload stays valid when
    // the other is added.
    static std::map<int, std::string> payloads;
    auto it = payloads.find(which);
    if (it != payloads.end()) return it->second;
    const std::string realistic = readFixture("realistic-workstation.payload.json");
    if (which == 0) return payloads[0] = realistic;
    std::string large;
    // Each pass starts again from the realistic text, so sizes grow with scale and not by
    // compounding. The loop ends only because the fixture holds lists that grow.
    for (int scale = 1; large.size() < kLargeBytes; ++scale)
        large = telvora::bench::largePayload(realistic, scale);
    return payloads[which] = std::move(large);
}

// Runs the analysis once per payload and keeps the request built from it. Callers fetch it before
// their timed loop, so the analysis never counts as report time.
const std::string& requestFor(int which) {
    static std::map<int, std::string> requests;
    auto it = requests.find(which);
    if (it != requests.end()) return it->second;
    const auto analysis = telvora::api::analyzePayloadText(payloadFor(which), "", kNow);
    if (!analysis.ok) throw std::runtime_error(analysis.text);
    // The analysis text is already JSON, so it goes in unquoted as the value of scan.
    return requests[which] = R"({"scan":)" + analysis.text +
                             R"(,"comparison":null,"locale":"fr","generatedAt":")" + kNow + "\"}";
}

void analysis(benchmark::State& state) {
    // Fetched outside the loop, so reading the fixture or generating the large payload is not
    // timed.
    const std::string& payload = payloadFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto response = telvora::api::analyzePayloadText(payload, "", kNow);
        if (!response.ok) state.SkipWithError(response.text.c_str());
        benchmark::DoNotOptimize(response);
    }
}

// What the page pays: the analysis result's JSON read back, the document, the answer written.
void reportRequest(benchmark::State& state) {
    const std::string& request = requestFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto response = telvora::api::buildReportText(request);
        if (!response.ok) state.SkipWithError(response.text.c_str());
        benchmark::DoNotOptimize(response);
    }
}

// The document alone, from records already in memory.
void reportDocument(benchmark::State& state) {
    // Parsing and conversion to records happen once here, which leaves buildReport alone in the
    // timed loop.
    const auto input = telvora::report::reportInputFromJson(
        telvora::json::parse(requestFor(static_cast<int>(state.range(0)))));
    for (auto _ : state) {
        std::string html = telvora::report::buildReport(input);
        benchmark::DoNotOptimize(html);
    }
}

// The argument becomes part of the run's name, as in analysis/0 and analysis/1. The table in main
// looks the times up by these names, so renaming a function or adding a second argument empties
// its rows.
BENCHMARK(analysis)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(reportRequest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(reportDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Prints runs as the console reporter does and also keeps each time by name for the closing table.
// The times come in the unit each benchmark was registered with, so they are milliseconds only
// while every registration says so.
class TimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
            timesMs[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> timesMs;
};

} // namespace

int main(int argc, char** argv) {
    // --write-payload PATH WHICH: the same payload for the WebAssembly comparison.
    if (argc == 4 && std::strcmp(argv[1], "--write-payload") == 0) {
        // Zero writes the realistic payload and any other number the large one.
        std::ofstream(argv[2], std::ios::binary) << payloadFor(std::stoi(argv[3]));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\npayload     bytes      analysis ms  report ms  document ms  report/analysis\n");
    for (int which : {0, 1}) {
        const std::string arg = "/" + std::to_string(which);
        auto a = reporter.timesMs.find("analysis" + arg);
        auto r = reporter.timesMs.find("reportRequest" + arg);
        auto d = reporter.timesMs.find("reportDocument" + arg);
        // A run left out by a benchmark filter has no time here, so a row appears only when all
        // three of its benchmarks ran.
        if (a == reporter.timesMs.end() || r == reporter.timesMs.end() ||
            d == reporter.timesMs.end())
            continue;
        // The last column divides the whole request by the analysis: 30 ms against 120 ms prints
        // 0.250.
        std::printf("%-11s %-10zu %-12.3f %-10.3f %-12.3f %.3f\n",
                    which == 0 ? "realistic" : "large", payloadFor(which).size(), a->second,
                    r->second, d->second, r->second / a->second);
    }
    benchmark::Shutdown();
    return 0;
}
