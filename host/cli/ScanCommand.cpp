#include "ScanCommand.h"

#include "ScanExplanation.h"
#include "ScanExplanationTexts.h"
#include "api/AnalysisEntries.h"
#include "commands/CommandTable.h"
#include "commands/HostServices.h"
#include "model/RecordJson.h"
#include "store/Store.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <iostream>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace telvora::cli {
namespace {

using Json = nlohmann::ordered_json;

std::string textOf(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

// Live per-collector progress on standard error: a bar on a terminal, lines otherwise.
class ProgressPrinter final : public host::EventSink {
public:
    explicit ProgressPrinter(bool terminal) : terminal_(terminal) {}

    void emit(std::string_view name, const nlohmann::ordered_json& status) override {
        if (name != host::scanJobEvent || !status["currentCollector"].is_string()) return;
        const std::string collector = status["currentCollector"].get<std::string>();
        const int index =
            status["collectorIndex"].is_number() ? status["collectorIndex"].get<int>() : 0;
        const int total =
            status["collectorTotal"].is_number() ? status["collectorTotal"].get<int>() : 0;
        std::lock_guard lock(mutex_);
        if (collector == lastCollector_ && index == lastIndex_) return;
        lastCollector_ = collector;
        lastIndex_ = index;
        if (!terminal_) {
            std::cerr << "Collecting " << collector << " (" << index << "/" << total << ")\n";
            return;
        }
        constexpr int width = 30;
        const int filled = total > 0 ? std::min(width, index * width / total) : 0;
        std::cerr << "\r[" << std::string(filled, '#') << std::string(width - filled, '.') << "] "
                  << index << "/" << total << ' ' << collector << "\x1b[K" << std::flush;
        drewBar_ = true;
    }

    void finish() {
        std::lock_guard lock(mutex_);
        if (drewBar_) std::cerr << '\n';
        drewBar_ = false;
    }

private:
    bool terminal_;
    std::mutex mutex_;
    std::string lastCollector_;
    int lastIndex_ = -1;
    bool drewBar_ = false;
};

// Scheduled scans show in the app's history too; a store that fails costs the scan nothing.
void recordScan(const model::AnalysisResult& result) {
    auto store = host::Store::openForUser();
    auto saved = store ? (*store)->saveScan(Json::parse(model::writeAnalysisResult(result)))
                       : host::Result<std::monostate>(host::Failure{store.error()});
    if (!saved) std::cerr << "telvora scan: the scan was not recorded: " << saved.error() << '\n';
}

} // namespace

CliCommand scanCommand() {
    CliCommand command{"scan", "[TARGET] [--lang en|fr] [--json]",
                       "Scan a computer (this one by default) and explain its health in the "
                       "terminal; --json prints the analysis result.",
                       nullptr};
    command.run = [command](const std::vector<std::string>& args) {
        std::optional<std::string> target;
        bool json = false;
        std::string language = "en";
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& arg = args[i];
            if (arg == "--json") {
                json = true;
            } else if (arg == "--lang") {
                if (i + 1 >= args.size() || (args[i + 1] != "en" && args[i + 1] != "fr"))
                    return usageError(command, "--lang must be en or fr.");
                language = args[++i];
            } else if (arg.size() > 1 && arg[0] == '-') {
                return usageError(command, "unknown option " + arg + ".");
            } else if (target) {
                return usageError(command, "only one computer can be scanned at a time.");
            } else {
                target = arg;
            }
        }

        ProgressPrinter progress(::isatty(STDERR_FILENO) == 1);
        host::HostServices services(progress);
        host::CommandTable table(services);
        Json arguments = Json::object();
        if (target) arguments["targetComputerName"] = *target;
        auto fail = [&](const std::string& error) {
            progress.finish();
            std::cerr << "telvora scan: " << error << '\n';
            services.shutdown();
            return exitFailure;
        };

        auto started = table.invoke("start_telvora_scan", arguments);
        if (!started) return fail(started.error());
        const Json job{{"jobId", *started}};
        Json status;
        for (;;) {
            auto polled = table.invoke("get_telvora_scan_job", job);
            if (!polled) return fail(polled.error());
            status = *polled;
            const std::string state = textOf(status, "state");
            if (state == "completed") break;
            if (state == "failed") return fail(textOf(status, "error"));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        progress.finish();
        auto payload = table.invoke("get_telvora_scan_result", job);
        if (!payload) return fail(payload.error());
        const std::string payloadText = payload->get<std::string>();

        const bool simulated = [&] {
            const auto parsed = Json::parse(payloadText, nullptr, false);
            return parsed.is_object() && parsed.value("simulated", false);
        }();
        services.shutdown();

        model::AnalysisResult result;
        try {
            const pipeline::SystemClock clock;
            result = api::analyzeScanPayload(payloadText, target.value_or("localhost"), clock);
        } catch (const std::exception& error) {
            std::cerr << "telvora scan: " << error.what() << '\n';
            return exitFailure;
        }
        recordScan(result);
        if (json) {
            if (simulated) std::cerr << scanExplanationTexts(language).simulated << '\n';
            std::cout << model::writeAnalysisResult(result) << '\n';
            return exitOk;
        }
        writeScanExplanation(result, simulated, language, std::cout);
        return exitOk;
    };
    return command;
}

} // namespace telvora::cli
