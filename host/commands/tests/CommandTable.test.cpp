/*
 * Drives the command table from the outside: a Host is built around small shell scripts, commands
 * are called by name with JSON arguments, and the value or the error text that comes back is
 * compared word for word. Scans and remediations take three calls: one starts the job, a second is
 * polled until the state is completed, and a third fetches the result, while the job's events
 * gather in the Sink. The collector commands answer with the script's output directly. The last
 * test puts a CommandDispatcher before the same table to check ordering and task failures.
 */
#include "CommandTable.h"
#include "CommandDispatcher.h"
#include "HostServices.h"
#include "HostTesting.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace telvora::host {
namespace {

using nlohmann::json;
using testing::TemporaryFolder;

// Keeps every emitted event with its name and payload, so a test can go through them with all()
// once a job has finished.
class Sink final : public EventSink, public testing::RecordingEvents {
public:
    void emit(std::string_view name, const nlohmann::ordered_json& payload) override {
        record(name, payload);
    }
};

// Members are built in declaration order, whatever the order of the initializer list: folder and
// events exist before the services that need them, and commands comes last because it takes the
// services. The runtime's callback captures this, so a Host has to stay where it was built and
// must not be copied or moved.
struct Host {
    // Script names are paths below the runtime's scripts folder: "runners/run-scan.ps1" is looked
    // for at runtime/scripts/runners/run-scan.ps1 in the temporary folder.
    explicit Host(std::initializer_list<std::pair<const std::string, std::string>> scripts,
                  PdfExportSettings pdf = defaultPdfExportSettings())
        : table(std::map<std::string, std::string>(scripts)),
          runtime(table.entries(),
                  [this]() -> Result<std::filesystem::path> { return folder.path() / "runtime"; }),
          services(events, runtime, defaultRemediationJobSettings(), std::move(pdf)),
          commands(services) {
        // Has to happen before the first call that runs a script, because the scripts in these
        // tests hold shell text rather than PowerShell.
        testing::installPowerShellStandIn();
    }
    // Hands back the finished outcome even for commands whose mode is asynchronous; the collector
    // test relies on this to read their output without a future.
    CommandOutcome call(std::string_view name, const json& arguments = json::object()) {
        return commands.invoke(name, arguments);
    }

    // Declared first, so it is destroyed last, after the runtime and the services that work inside
    // it.
    TemporaryFolder folder;
    testing::ScriptTable table;
    RuntimeMaterializer runtime;
    Sink events;
    HostServices services;
    CommandTable commands;
};

// The shell's printf repeats its format for each argument, so the arguments -TargetComputerName
// localhost print as [-TargetComputerName][localhost]. This shows exactly where one argument ends
// and the next begins, even when one contains spaces.
const std::string echoArguments = "printf '[%s]' \"$@\"\n";

// No scripts are needed, since the commands are only listed and not run.
TEST(CommandTable, CommandsWithTheirModes) {
    Host host({});
    std::vector<std::string> asynchronous, synchronous;
    // Splits the table by mode while keeping its order within each mode; how the two modes are
    // interleaved is not checked.
    for (const auto& command : host.commands.commands())
        (command.mode == CommandMode::asynchronous ? asynchronous : synchronous)
            .emplace_back(command.name);
    // Vectors compare element by element, so adding, removing, renaming or moving a command, or
    // changing its mode, means updating these lists too.
    EXPECT_EQ(synchronous, (std::vector<std::string>{"start_telvora_scan",
                                                     "get_telvora_scan_job",
                                                     "get_telvora_scan_result",
                                                     "start_remediation_job",
                                                     "get_remediation_job",
                                                     "get_remediation_result",
                                                     "find_active_remediation_job",
                                                     "list_telvora_reports",
                                                     "open_telvora_report",
                                                     "open_telvora_reports_folder",
                                                     "save_telvora_report",
                                                     "save_scan",
                                                     "load_latest_scan",
                                                     "list_scan_history",
                                                     "list_history_computers",
                                                     "get_store_status",
                                                     "get_ui_settings",
                                                     "set_ui_setting",
                                                     "record_report",
                                                     "read_reports_registry",
                                                     "list_reports_library",
                                                     "list_remediation_sessions",
                                                     "save_remediation_session",
                                                     "get_app_version",
                                                     "list_fleet",
                                                     "list_fleet_problems",
                                                     "start_fleet_scan",
                                                     "get_fleet_scan",
                                                     "stop_fleet_scan",
                                                     "import_scan_file"}));
    EXPECT_EQ(asynchronous,
              (std::vector<std::string>{"save_telvora_pdf_report", "get_installed_applications",
                                        "get_services_inventory", "get_drivers_inventory",
                                        "run_component_store_deep_scan",
                                        "run_system_file_integrity_scan"}));
}

// Argument errors name the command, the argument and the expected type, so each text is compared
// in full.
TEST(CommandTable, MissingOrMistypedArgumentsAreClearErrors) {
    Host host({});
    struct Case {
        std::string command;
        json arguments;
        std::string error;
    };
    // Null arguments count as an empty object, and values are not converted: the string "yes" is
    // no boolean and 5 is no job id. The last case has well-formed arguments and so gets past
    // these checks, failing only when the job is looked up.
    const std::vector<Case> cases{
        {"get_telvora_scan_job", json::object(),
         "The command get_telvora_scan_job requires the argument jobId as a string."},
        {"get_telvora_scan_job",
         {{"jobId", 5}},
         "The command get_telvora_scan_job requires the argument jobId as a string."},
        {"get_remediation_result", nullptr,
         "The command get_remediation_result requires the argument jobId as a string."},
        {"start_remediation_job",
         {{"remediationId", "x"}, {"dryRun", "yes"}, {"confirmed", true}},
         "The command start_remediation_job requires the argument dryRun as a boolean."},
        {"start_remediation_job",
         {{"remediationId", "x"}, {"dryRun", true}},
         "The command start_remediation_job requires the argument confirmed as a boolean."},
        {"start_telvora_scan",
         {{"targetComputerName", 7}},
         "The command start_telvora_scan requires the argument targetComputerName as a string or "
         "null."},
        {"save_telvora_report",
         {{"fileName", "a"}},
         "The command save_telvora_report requires the argument content as a string."},
        {"no_such_command", json::object(), "Unknown command: no_such_command"},
        {"get_telvora_scan_job", {{"jobId", "scan-1-1"}}, "Unknown scan job: scan-1-1"},
    };
    for (const auto& c : cases) {
        auto outcome = host.call(c.command, c.arguments);
        // Stops here on an unexpected success, because the next line reads an error that would not
        // exist.
        ASSERT_FALSE(outcome) << c.command;
        EXPECT_EQ(outcome.error(), c.error);
    }
}

// Follows one scan from start to result and then checks that shutdown removes the runtime folder.
TEST(CommandTable, ScanRoadThroughTheCommands) {
    // The progress line goes to stderr and the arguments to stdout. The result expected below
    // holds the arguments alone, so the two streams must be kept apart.
    Host host({{"runners/run-scan.ps1",
                "printf '__TELVORA_PROGRESS__|1|1|system\\n' >&2; " + echoArguments}});
    // A null computer name stands for this computer, which is why the script is later seen to
    // receive localhost.
    auto jobId = host.call("start_telvora_scan", {{"targetComputerName", nullptr}});
    ASSERT_TRUE(jobId) << jobId.error();
    ASSERT_TRUE(jobId->is_string());
    // The start call returns a job id without waiting for the script, so the state is polled;
    // asking for the result straight away would race with the job.
    ASSERT_TRUE(testing::eventually([&] {
        return (*host.call("get_telvora_scan_job", {{"jobId", *jobId}}))["state"] == "completed";
    }));
    auto payload = host.call("get_telvora_scan_result", {{"jobId", *jobId}});
    ASSERT_TRUE(payload);
    EXPECT_EQ(*payload, "[-TargetComputerName][localhost]");
    const auto events = host.events.all();
    ASSERT_FALSE(events.empty());
    for (const auto& [name, status] : events)
        EXPECT_EQ(name, "telvora://scan-job");
    // "system" is the last field of the progress line the script printed, so finding it here
    // proves that the line was parsed and carried into the job's status.
    EXPECT_EQ(events.back().second["currentCollector"], "system");

    // Called by hand so that the check below runs while the temporary folder still exists; after
    // the Host is gone the path would be missing in any case.
    host.services.shutdown();
    EXPECT_FALSE(std::filesystem::exists(host.folder.path() / "runtime"));
}

// Covers the confirmation rule, the dry-run switch and the lookup of active jobs.
TEST(CommandTable, RemediationRoadThroughTheCommands) {
    Host host({{"remediations/cleanupTemporaryFiles.ps1", echoArguments}});
    // A real run without confirmation is refused by the start call itself, so no job id comes
    // back.
    auto refused =
        host.call("start_remediation_job", {{"remediationId", "storage.cleanupTemporaryFiles"},
                                            {"dryRun", false},
                                            {"confirmed", false}});
    EXPECT_EQ(refused.error(), "Remediation execution requires explicit user confirmation.");
    // With dryRun true the same unconfirmed request is accepted, since confirmation is demanded
    // only for a run that changes something.
    auto jobId =
        host.call("start_remediation_job", {{"remediationId", "storage.cleanupTemporaryFiles"},
                                            {"dryRun", true},
                                            {"confirmed", false}});
    ASSERT_TRUE(jobId) << jobId.error();
    ASSERT_TRUE(testing::eventually([&] {
        return (*host.call("get_remediation_job", {{"jobId", *jobId}}))["state"] == "completed";
    }));
    // The dry run reaches the script as a bare -DryRun switch after the computer name, with no
    // value of its own.
    EXPECT_EQ(*host.call("get_remediation_result", {{"jobId", *jobId}}),
              "[-TargetComputerName][localhost][-DryRun]");
    // A completed job no longer counts as active, and having no active job is a successful null
    // rather than an error.
    EXPECT_TRUE(host.call("find_active_remediation_job",
                          {{"remediationId", "storage.cleanupTemporaryFiles"}})
                    ->is_null());
    for (const auto& [name, status] : host.events.all())
        EXPECT_EQ(name, "telvora://remediation-job");
}

// Runs collectors that answer in one call, covering good output, blank output, a failing script,
// and how the computer name is prepared.
TEST(CommandTable, SingleCollectorsRunTheirScriptsWithTheirTexts) {
    // Each script stands for one ending: output with spaces and newlines around it, output that is
    // only a newline, exit code 2 with nothing on stderr, and an echo of the arguments.
    Host host(
        {{"collectors/services-inventory.ps1", "printf ' {\"services\":[]} \\n'; " + echoArguments},
         {"collectors/applications.ps1", "printf '\\n'\n"},
         {"collectors/drivers-inventory.ps1", "exit 2\n"},
         {"runners/run-single-collector.ps1", echoArguments}});
    struct Case {
        std::string command;
        json arguments;
        bool ok;
        std::string text;
    };
    const std::string runtime = (host.folder.path() / "runtime" / "scripts").string();
    // Output comes back untrimmed, but a lone newline counts as no data, and the drivers message
    // ends after its colon because the script wrote no error text. Computer names are trimmed: "
    // pc-7 " becomes pc-7 and a blank one becomes localhost. A name starting with "-" is refused,
    // as a script could take it for a switch. Both deep scans share one runner and differ in the
    // -Collector value.
    const std::vector<Case> cases{
        {"get_services_inventory",
         {{"targetComputerName", nullptr}},
         true,
         " {\"services\":[]} \n[-TargetComputerName][localhost]"},
        {"get_installed_applications", json::object(), false,
         "Installed applications collector returned no data."},
        {"get_drivers_inventory", json::object(), false, "Drivers inventory collection failed: "},
        {"run_component_store_deep_scan",
         {{"targetComputerName", " pc-7 "}},
         true,
         "[-Collector][dism-scan-health][-TargetComputerName][pc-7]"},
        {"run_system_file_integrity_scan",
         {{"targetComputerName", "  "}},
         true,
         "[-Collector][sfc-verify-only][-TargetComputerName][localhost]"},
        {"get_services_inventory",
         {{"targetComputerName", "-DryRun"}},
         false,
         "The computer name \"-DryRun\" is not valid: a computer name cannot begin with \"-\"."},
    };
    for (const auto& c : cases) {
        auto outcome = host.call(c.command, c.arguments);
        // Compares success first and prints whichever side the outcome holds, so that the next
        // line reads the value or the error only when it is there.
        ASSERT_EQ(static_cast<bool>(outcome), c.ok)
            << c.command << ": " << (outcome ? outcome->dump() : outcome.error());
        EXPECT_EQ(c.ok ? outcome->get<std::string>() : outcome.error(), c.text) << c.command;
    }

    // With no scripts at all, the error has to give the full path that was tried, for the shared
    // runner as well as for a collector of its own.
    Host bare({});
    EXPECT_EQ(
        bare.call("run_system_file_integrity_scan").error(),
        "Telvora collector runner not found at: " +
            (bare.folder.path() / "runtime/scripts/runners/run-single-collector.ps1").string());
    EXPECT_EQ(
        bare.call("get_drivers_inventory").error(),
        "Drivers inventory collector not found at: " +
            (bare.folder.path() / "runtime/scripts/collectors/drivers-inventory.ps1").string());
}

// Mixes both kinds of command in one dispatcher and uses a repeated file name to make the order of
// the synchronous ones visible.
TEST(CommandDispatcher, RunsSynchronousCallsInOrderAndAsynchronousOnesAsTasks) {
    PdfExportSettings exploding = defaultPdfExportSettings();
    // Throws from inside the export, so the test can see that an exception in a task becomes an
    // error outcome instead of escaping through the future.
    exploding.findBrowser = []() -> std::optional<std::filesystem::path> {
        throw std::runtime_error("browser lookup crashed");
    };
    Host host({{"collectors/applications.ps1", "printf '{}'\n"}}, exploding);
    const char* savedHome = std::getenv("HOME");
    // Copied into a string at once, because the pointer from getenv may no longer be valid after
    // the setenv below.
    const std::string home = savedHome != nullptr ? savedHome : "";
    ::setenv("HOME", host.folder.path().c_str(), 1);
    {
        // Lives in its own block so that the dispatcher is gone before HOME is put back; its
        // commands find the Downloads folder through that variable.
        CommandDispatcher dispatcher(host.commands);
        auto pdf =
            dispatcher.submit("save_telvora_pdf_report", {{"fileName", "r"}, {"content", "<p>"}});
        auto inventory = dispatcher.submit("get_installed_applications", json::object());
        std::vector<std::future<CommandOutcome>> saves;
        // Five saves to one name with the contents 0 to 4: run in order, each replaces the one
        // before and 4 is left.
        for (int i = 0; i < 5; ++i)
            saves.push_back(dispatcher.submit(
                "save_telvora_report", {{"fileName", "same"}, {"content", std::to_string(i)}}));
        // Submitted after the saves, so it must already see their file; running ahead of them, it
        // could find an empty folder.
        auto listed = dispatcher.submit("list_telvora_reports", json::object());

        auto pdfOutcome = pdf.get();
        ASSERT_FALSE(pdfOutcome);
        EXPECT_EQ(pdfOutcome.error(), "PDF report export task failed: browser lookup crashed");
        EXPECT_EQ(*inventory.get(), "{}");
        for (auto& save : saves)
            EXPECT_TRUE(save.get());
        auto list = listed.get();
        ASSERT_TRUE(list);
        // One entry, not five, since the saves all wrote same.html.
        EXPECT_EQ(list->size(), 1u);
        EXPECT_EQ(testing::readFile(host.folder.path() / "Downloads/Telvora Reports/same.html"),
                  "4")
            << "synchronous commands ran in submission order";
    }
    ::setenv("HOME", home.c_str(), 1);
}

} // namespace
} // namespace telvora::host
