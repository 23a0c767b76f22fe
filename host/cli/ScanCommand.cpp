/*
 * Takes one scan from start to explanation: it starts a job through the command table, polls it
 * until it ends, fetches the payload, analyzes it, records the result in the store and prints it.
 * Progress shares standard error with the messages, so it is finished before they are written. The
 * context for --report is read before the new scan is recorded, and the report itself is exported
 * last. Errors from the job's commands share one exit path, which also shuts the services down.
 */
#include "ScanCommand.h"

#include "ScanExplanation.h"
#include "ScanExplanationTexts.h"
#include "ScanProgressLine.h"
#include "ScanReport.h"
#include "api/AnalysisEntries.h"
#include "commands/CommandTable.h"
#include "commands/HostServices.h"
#include "model/RecordJson.h"
#include "platform/PathText.h"
#include "platform/WholeFile.h"
#include "store/Store.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <iostream>
#include <thread>

namespace telvora::cli {
namespace {

using Json = nlohmann::ordered_json;

// A missing key and a value that is not a string both give an empty string, so a job status
// lacking a field does not throw.
std::string textOf(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

// Scheduled scans show in the app's history too; a store that fails costs the scan nothing.
void recordScan(const std::string& analysisJson, bool simulated) {
    auto store = host::Store::openForUser();
    // A failure to open the store and a failure to save end in the same result, and so in the one
    // warning below.
    auto saved = store ? (*store)->saveScan(Json::parse(analysisJson), simulated)
                       : host::Result<std::monostate>(host::Failure{store.error()});
    if (!saved) std::cerr << "telvora scan: the scan was not recorded: " << saved.error() << '\n';
}

} // namespace

CliCommand scanCommand() {
    CliCommand command{"scan", "[TARGET] [--lang en|fr] [--json] [--report] [--save-payload FILE]",
                       "Scan a computer (this one by default) and explain its health in the "
                       "terminal; --json prints the analysis result; --save-payload also writes "
                       "the scan payload as collected, for `telvora import` elsewhere.",
                       nullptr};
    command.run = [command](const std::vector<std::string>& args) {
        std::optional<std::string> target;
        bool json = false;
        bool report = false;
        std::optional<std::string> payloadFile;
        std::string language = "en";
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& arg = args[i];
            if (arg == "--json") {
                json = true;
            } else if (arg == "--report") {
                report = true;
            } else if (arg == "--save-payload") {
                // An empty name is refused here, before time is spent on a scan whose payload
                // could not be written.
                if (i + 1 >= args.size() || args[i + 1].empty())
                    return usageError(command, "--save-payload needs a file.");
                payloadFile = args[++i];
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

        // The order matters: services is built on progress and table on services, and destruction
        // runs in reverse, so each goes away before the object it was given.
        ScanProgressLine progress(standardErrorTerminalWidth(), language, std::cerr);
        host::HostServices services(progress);
        host::CommandTable table(services);
        Json arguments = Json::object();
        if (target) arguments["targetComputerName"] = *target;
        // The shared way out while the services are running. The progress line is finished first
        // because it writes to standard error too.
        auto fail = [&](const std::string& error) {
            progress.finish();
            std::cerr << "telvora scan: " << error << '\n';
            services.shutdown();
            return exitFailure;
        };

        auto started = table.invoke("start_telvora_scan", arguments);
        if (!started) return fail(started.error());
        // The start command answers with the job's id, which both the status and the result
        // commands take as jobId.
        const Json job{{"jobId", *started}};
        Json status;
        // Ends on "completed", on "failed" or on a poll that fails. Any other state, including a
        // missing one, waits 100 ms and asks again, so there are at most about ten polls a second.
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

        // The job read the simulator's mark from the payload when it ended.
        const bool simulated = status.value("simulated", false);
        // The payload text and the simulator mark have been copied out by now, so the services can
        // stop before the analysis begins. Later failures therefore return directly instead of
        // going through fail.
        services.shutdown();
        // Written before the analysis, so the collected payload is kept even when analyzing it
        // throws.
        if (payloadFile) {
            if (auto problem =
                    host::writeWholeFile(host::pathFromUtf8(*payloadFile), payloadText)) {
                std::cerr << "telvora scan: the payload could not be saved to " << *payloadFile
                          << ": " << *problem << '\n';
                return exitFailure;
            }
        }

        model::AnalysisResult result;
        try {
            const pipeline::SystemClock clock;
            // Without a TARGET the analysis is given "localhost", whereas the job's arguments
            // simply left targetComputerName out.
            result = api::analyzeScanPayload(payloadText, target.value_or("localhost"), clock);
        } catch (const std::exception& error) {
            std::cerr << "telvora scan: " << error.what() << '\n';
            return exitFailure;
        }
        const std::string analysisJson = model::writeAnalysisResult(result);
        ScanReportContext reportContext;
        // Must stay ahead of recordScan: at this point the command has not stored the new scan, so
        // the context is read from the state before it.
        if (report) reportContext = readScanReportContext(result.target.computerName);
        recordScan(analysisJson, simulated);
        const bool usable = hasUsableData(result);
        // With --json the notices go to standard error, so that standard output holds nothing but
        // the result.
        if (json) {
            const auto& texts = scanExplanationTexts(language);
            if (simulated) std::cerr << texts.simulated << '\n';
            if (!usable) std::cerr << texts.scoreUnavailableReason << '\n';
            std::cout << analysisJson << '\n';
        } else {
            writeScanExplanation(result, simulated, language, std::cout);
        }
        // A scan without usable data has already been handed to the store and printed. It gets an
        // exit code of its own, and --report brings a message instead of a file.
        if (!usable) {
            if (report)
                std::cerr << "telvora scan: no report for this scan: it does not contain enough "
                             "completed diagnostic data.\n";
            return exitScanWithoutUsableData;
        }
        if (report) {
            // Comes after the analysis is printed, so a report that cannot be saved changes the
            // exit code but not that output.
            auto saved = exportScanReport(analysisJson, reportContext, language, simulated);
            if (!saved) {
                std::cerr << "telvora scan: the report could not be saved: " << saved.error()
                          << '\n';
                return exitFailure;
            }
            // Standard output keeps the analysis alone when it is JSON.
            (json ? std::cerr : std::cout) << *saved << '\n';
        }
        return exitOk;
    };
    return command;
}

} // namespace telvora::cli
