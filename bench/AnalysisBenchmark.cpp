// Full analysis against parse + serialise of the same payload with the same JSON library.
// After the runs it prints analysis / (parse + serialise) for each payload size.
#include "LargePayload.h"

#include "api/EngineApi.h"
#include "json/JsonParse.h"
#include "json/JsonWrite.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

namespace {

// Binary mode keeps the bytes as they are on disk, so the sizes reported later are exact. A
// missing file throws, and no code here catches it.
std::string readFixture(const char* name) {
    std::ifstream file(std::string(TELVORA_FIXTURES_DIR) + "/" + name, std::ios::binary);
    if (!file) throw std::runtime_error(std::string("missing fixture ") + name);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const std::string& payloadFor(int scale) {
    // Each payload is built once, so both benchmarks of a scale use the same bytes. The returned
    // references stay valid because inserting into a std::map does not move its elements.
    static std::map<int, std::string> payloads;
    auto it = payloads.find(scale);
    if (it != payloads.end()) return it->second;
    std::string realistic = readFixture("realistic-workstation.payload.json");
    return payloads[scale] =
               scale == 0 ? realistic : telvora::bench::largePayload(realistic, scale);
}

void analysis(benchmark::State& state) {
    // Fetched before the loop, so reading and generating the payload are not timed.
    const std::string& payload = payloadFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The fixed time keeps the input identical in each iteration and between runs.
        auto response = telvora::api::analyzePayloadText(payload, "", "2024-05-01T10:05:00Z");
        if (!response.ok) state.SkipWithError(response.text.c_str());
        // Makes the result count as used, so the compiler cannot drop the work being measured.
        benchmark::DoNotOptimize(response);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.size()));
}

void parseAndSerialise(benchmark::State& state) {
    const std::string& payload = payloadFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string text = telvora::json::write(telvora::json::parse(payload));
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.size()));
}

// Scale 0 is the realistic payload; 1, 2, 4 and 8 the generated large ones.
BENCHMARK(analysis)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
// These registrations yield names such as parseAndSerialise/4, which main rebuilds to look up the
// times. A renamed function, a second argument or another unit has to be matched there.
BENCHMARK(parseAndSerialise)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

// Prints the normal console output and also keeps the times by name, because a ratio needs two
// benchmarks that are reported separately.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            std::string name = run.benchmark_name();
            // The time is per iteration. A later run with the same name replaces the earlier one.
            timesMs[name] = run.GetAdjustedRealTime(); // in the run's unit, milliseconds here
        }
    }
    std::map<std::string, double> timesMs;
};

} // namespace

int main(int argc, char** argv) {
    // --write-large-payload PATH SCALE: the same generated payload for the WebAssembly comparison.
    if (argc == 4 && std::strcmp(argv[1], "--write-large-payload") == 0) {
        // Runs before the benchmark library sees the arguments. std::stoi throws if SCALE is not a
        // number.
        std::ofstream(argv[2], std::ios::binary) << payloadFor(std::stoi(argv[3]));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\npayload   bytes       analysis ms   parse+serialise ms   ratio\n");
    for (int scale : {0, 1, 2, 4, 8}) {
        auto a = reporter.timesMs.find("analysis/" + std::to_string(scale));
        auto p = reporter.timesMs.find("parseAndSerialise/" + std::to_string(scale));
        // A benchmark filter can leave out one of the pair; without both times there is no ratio,
        // so the row is skipped.
        if (a == reporter.timesMs.end() || p == reporter.timesMs.end()) continue;
        // With 30 ms for analysis and 10 ms for the baseline the ratio reads 3.00. The temporary
        // string behind c_str() lives until the printf call ends.
        std::printf("%-9s %-11zu %-13.3f %-20.3f %.2f\n",
                    scale == 0 ? "realistic" : ("large x" + std::to_string(scale)).c_str(),
                    payloadFor(scale).size(), a->second, p->second, a->second / p->second);
    }
    benchmark::Shutdown();
    return 0;
}
