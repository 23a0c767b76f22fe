/*
 * Drives the host's command table from end to end, with the simulator executable standing in for
 * PowerShell. SimulatedHost wires the script table, runtime, event sink, services and commands
 * together, and the test talks to it through named commands as a caller of the host would. Scans
 * and repairs are jobs: a start command returns an id, finish polls the status, and a result
 * command returns JSON as text. Meanwhile the sink records the events the job emits, which the
 * test checks afterwards. The process environment carries the simulator's settings, so it must be
 * prepared before scripts are started.
 */
#include "SimProcess.h"

#include "CommandTable.h"
#include "HostServices.h"
#include "HostTesting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <thread>

namespace {

using nlohmann::json;
using telvora::sim::testing::contractFile;
using telvora::sim::testing::signalById;
using telvora::sim::testing::SimWorld;
namespace host = telvora::host;

// Joins the interface the host emits to with the recorder the tests query, so that forJob can
// later return the events of one job.
class Sink final : public host::EventSink, public host::testing::RecordingEvents {
public:
    void emit(std::string_view name, const nlohmann::ordered_json& payload) override {
        record(name, payload);
    }
};

// The host needs a script for each path in the contract, but the contents are never run as
// PowerShell, because the simulator answers by path. A one-line placeholder is enough.
std::map<std::string, std::string> placeholderScripts() {
    std::map<std::string, std::string> scripts;
    const auto contract = contractFile("scripts.json");
    for (const auto& entry : contract["scripts"])
        scripts[entry["path"].get<std::string>()] = "# answered by telvora-sim\n";
    return scripts;
}

// The host as the app runs it, with the simulator in place of Windows PowerShell.
struct SimulatedHost {
    // The runtime receives a function that supplies its root directory. It captures this object,
    // so a SimulatedHost must stay where it was built.
    SimulatedHost()
        : table(placeholderScripts()), runtime(table.entries(),
                                               [this]() -> host::Result<std::filesystem::path> {
                                                   return world.root() / "host-runtime";
                                               }),
          services(events, runtime), commands(services) {}

    // A failed command is recorded with its error and yields null, so a caller that needs a value
    // should check what it got.
    nlohmann::ordered_json call(std::string_view name, const json& arguments) {
        const auto outcome = commands.invoke(name, arguments);
        EXPECT_TRUE(outcome.ok()) << name << ": " << (outcome.ok() ? "" : outcome.error());
        return outcome.ok() ? outcome.value() : nlohmann::ordered_json();
    }

    // Polls a job's status command until it leaves queued and running.
    nlohmann::ordered_json finish(std::string_view statusCommand, const std::string& jobId) {
        // Declared outside the polling function so that the last status survives it. After 120
        // seconds without an end state that last status is still returned, so callers assert on
        // "state" themselves.
        nlohmann::ordered_json status;
        host::testing::eventually(
            [&] {
                status = call(statusCommand, {{"jobId", jobId}});
                return status["state"] == "completed" || status["state"] == "failed";
            },
            std::chrono::seconds(120));
        return status;
    }

    // Members are built in this order and destroyed in reverse. The runtime uses the table, the
    // services use the events and the runtime, and the commands use the services, so moving one of
    // these lines can leave a reference to something not yet built.
    SimWorld world;
    host::testing::ScriptTable table;
    host::RuntimeMaterializer runtime;
    Sink events;
    host::HostServices services;
    host::CommandTable commands;
};

} // namespace

TEST(HostRoad, ScanCollectorsAndRepairsRunToCompletionThroughTheHost) {
    // This world provides the state directory the simulator saves to. The one inside SimulatedHost
    // only holds the host's runtime files.
    SimWorld environment;
    // The host passes its own environment to every script it starts.
    ::setenv("TELVORA_POWERSHELL", TELVORA_SIM_EXECUTABLE, 1);
    ::setenv("TELVORA_SIM_STATE", environment.stateDirectory().c_str(), 1);
    ::setenv("TELVORA_SIM_DELAY_MS", "60", 1);
    ::setenv("TELVORA_SIM_LOCALHOST", "low-disk-space", 1);
    ::unsetenv("TELVORA_SIM_FAULT");
    // Built after the environment has been set, so what it starts finds the simulator and its
    // settings.
    SimulatedHost app;

    const auto scanJob = app.call("start_telvora_scan", {{"targetComputerName", "localhost"}});
    const auto scanStatus = app.finish("get_telvora_scan_job", scanJob.get<std::string>());
    ASSERT_EQ(scanStatus["state"], "completed") << scanStatus.dump();
    // The command returns the payload as a JSON string, hence the second parse. It is kept as the
    // reading to compare with after the repair.
    const auto before = nlohmann::ordered_json::parse(
        app.call("get_telvora_scan_result", {{"jobId", scanJob}}).get<std::string>());
    EXPECT_EQ(before["computerName"], "SALES-LT-0452");
    std::set<std::string> collectorsSeen;
    for (const auto& event : app.events.forJob(scanJob.get<std::string>()))
        if (event["currentCollector"].is_string())
            collectorsSeen.insert(event["currentCollector"].get<std::string>());
    // Several events may name the same collector, so a set is used. All 23 must have been reported
    // while the scan ran.
    EXPECT_EQ(collectorsSeen.size(), 23u);

    // These commands have no job: the call itself returns the finished JSON text.
    for (const char* command :
         {"get_installed_applications", "get_services_inventory", "get_drivers_inventory",
          "run_component_store_deep_scan", "run_system_file_integrity_scan"}) {
        SCOPED_TRACE(command);
        const auto text = app.call(command, {{"targetComputerName", "localhost"}});
        ASSERT_TRUE(text.is_string());
        EXPECT_FALSE(json::parse(text.get<std::string>(), nullptr, false).is_discarded());
    }

    // Each repair step must outlast two of the job's progress-file polls (350 ms) to be seen.
    ::setenv("TELVORA_SIM_DELAY_MS", "200", 1);
    // The preview comes first, while there is still something to clean up. A real run is sent as
    // confirmed, a preview is not.
    for (const bool dryRun : {true, false}) {
        SCOPED_TRACE(dryRun ? "preview" : "repair");
        const auto jobId =
            app.call("start_remediation_job", {{"remediationId", "storage.cleanupTemporaryFiles"},
                                               {"dryRun", dryRun},
                                               {"confirmed", !dryRun},
                                               {"targetComputerName", "localhost"}})
                .get<std::string>();
        const auto status = app.finish("get_remediation_job", jobId);
        ASSERT_EQ(status["state"], "completed") << status.dump();
        const auto result =
            json::parse(app.call("get_remediation_result", {{"jobId", jobId}}).get<std::string>());
        EXPECT_EQ(result["status"], dryRun ? "preview_ready" : "succeeded");
        if (!dryRun) {
            // The job followed the steps the repair wrote into its progress file.
            std::set<std::string> phases;
            for (const auto& event : app.events.forJob(jobId))
                if (event["phase"].is_string()) phases.insert(event["phase"].get<std::string>());
            // Seeing this phase shows that progress passed from the script through the file to the
            // job's events, and not just that the repair ended well.
            EXPECT_EQ(phases.count("cleaning"), 1u);
        }
    }

    ::setenv("TELVORA_SIM_DELAY_MS", "60", 1);
    // A new scan reads the machine from saved state, which is how the effect of the repair becomes
    // visible through the host.
    const auto rescanJob = app.call("start_telvora_scan", {{"targetComputerName", "localhost"}});
    ASSERT_EQ(app.finish("get_telvora_scan_job", rescanJob.get<std::string>())["state"],
              "completed");
    const auto after = nlohmann::ordered_json::parse(
        app.call("get_telvora_scan_result", {{"jobId", rescanJob}}).get<std::string>());
    // Free space must have grown by more than 19 GB between the scans, so a tiny difference does
    // not pass as a successful cleanup.
    EXPECT_GT(
        signalById(after, "storage.systemDrive.freeSpace")["rawData"]["freeSpaceGb"].get<double>(),
        signalById(before, "storage.systemDrive.freeSpace")["rawData"]["freeSpaceGb"]
                .get<double>() +
            19);
    // Shuts the services down while the sink, the runtime and the world they depend on still
    // exist.
    app.services.shutdown();
}
