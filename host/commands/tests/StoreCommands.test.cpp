/*
 * Exercises the commands that keep scans, reports and settings in the store, each test working on
 * a fresh data folder. Values go in through one command and are read back through another, so
 * saving and loading are checked together, along with how computer names are matched. The folder
 * and the reports location come from environment variables, which are shared by the whole process:
 * tests that change them must put them back and cannot run side by side in one process.
 */
#include "CommandTable.h"
#include "HostServices.h"
#include "HostTesting.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace telvora::host {
namespace {

using Json = nlohmann::ordered_json;

// Drops all events, since these tests look only at what the commands return.
class NoEvents final : public EventSink {
public:
    void emit(std::string_view, const nlohmann::ordered_json&) override {}
};

// The commands against a store in a fresh folder named by TELVORA_DATA_DIR.
struct StoreHost {
    // The members, services included, are built before this body runs. The store therefore lands
    // in the temporary folder only as long as TELVORA_DATA_DIR is read after construction, when a
    // command first needs it.
    StoreHost() { ::setenv("TELVORA_DATA_DIR", (folder.path() / "data").c_str(), 1); }
    // Keeps the variable from pointing a later test at a folder that is about to be deleted.
    ~StoreHost() { ::unsetenv("TELVORA_DATA_DIR"); }
    CommandOutcome call(std::string_view name, const Json& arguments = Json::object()) {
        return commands.invoke(name, arguments);
    }

    // Comes first so that it outlives the services, whose database file lies inside it.
    testing::TemporaryFolder folder;
    NoEvents events;
    HostServices services{events};
    CommandTable commands{services};
};

// The scan targets localhost but reports the name PC-7, which lets the tests look it up under
// either. Its score of 91, its finish time and its single problem are the values expected back in
// the summaries.
const char* const analysisText = R"({"schemaVersion":"1.0","scanId":"scan-1",
    "target":{"type":"local","computerName":"localhost"},"computerName":"PC-7",
    "startedAt":"2024-05-01T10:00:00.000Z","finishedAt":"2024-05-01T10:01:00.000Z",
    "durationMs":60000,"healthScore":91,"signals":[],"diagnoses":[],
    "problems":[{"id":"problem.x","title":"X","severity":"low","confidence":50}],
    "ungroupedDiagnoses":[]})";

// Saves one scan and reads it through the latest, history and computer views.
TEST(StoreCommands, ScanIsSavedAndReadBackInItsOwnFieldOrder) {
    StoreHost host;
    const auto analysis = Json::parse(analysisText);
    // A successful save returns JSON null, which is different from a failed outcome.
    ASSERT_EQ(*host.call("save_scan", Json{{"result", analysis}}), nullptr);

    auto latest = host.call("load_latest_scan", Json{{"computerName", "127.0.0.1"}});
    ASSERT_TRUE(latest) << latest.error();
    // Compared as text, so a store that sorted or rearranged the fields would fail here.
    EXPECT_EQ(latest->dump(), analysis.dump());
    // A computer without scans gives null, not an error.
    EXPECT_EQ(*host.call("load_latest_scan", Json{{"computerName", "pc-9"}}), nullptr);

    // Finds PC-7 by its lower-case name, so names match regardless of case.
    auto history = host.call("list_scan_history", Json{{"computerName", "pc-7"}});
    ASSERT_TRUE(history) << history.error();
    ASSERT_EQ(history->size(), 1u);
    EXPECT_EQ((*history)[0]["problemCount"], 1);
    auto computers = *host.call("list_history_computers");
    // Who recorded it: this process's account and computer.
    EXPECT_TRUE(computers[0]["recordedBy"].contains("computer")) << computers.dump();
    // The account and computer differ from one machine to the next, so this part is removed before
    // the exact comparison.
    computers[0].erase("recordedBy");
    EXPECT_EQ(computers, Json::parse(R"([{"computerName":"PC-7","latestScore":91,
                  "latestFinishedAt":"2024-05-01T10:01:00.000Z","scanCount":1,"problemCount":1}])"));
    EXPECT_TRUE(std::filesystem::exists(host.folder.path() / "data" / "telvora.db"));
}

// The mark must show up in the history and the report record without becoming part of the stored
// analysis.
TEST(StoreCommands, TheSimulatorsMarkTravelsBesideTheScanAndTheReport) {
    StoreHost host;
    auto analysis = Json::parse(analysisText);
    ASSERT_EQ(*host.call("save_scan", Json{{"result", analysis}, {"simulated", true}}), nullptr);
    // A new id and a finish time one minute later make this a second scan and the latest one,
    // rather than a repeat of the first.
    analysis["scanId"] = "scan-2";
    analysis["finishedAt"] = "2024-05-01T10:02:00.000Z";
    ASSERT_EQ(*host.call("save_scan", Json{{"result", analysis}, {"simulated", nullptr}}), nullptr);
    auto history = host.call("list_scan_history", Json{{"computerName", "pc-7"}});
    ASSERT_TRUE(history) << history.error();
    ASSERT_EQ(history->size(), 2u);
    // The history runs from newest to oldest: entry 0 is scan-2, saved with null, and entry 1 is
    // scan-1, saved as simulated.
    EXPECT_FALSE((*history)[0].contains("simulated")) << "null reads as not simulated";
    EXPECT_EQ((*history)[1]["simulated"], true);
    // The scan read back is the analysis result alone.
    EXPECT_EQ(*host.call("load_latest_scan", Json{{"computerName", "localhost"}}), analysis);

    auto record = host.call(
        "record_report",
        Json{{"path", "/r/a.pdf"}, {"result", Json::parse(analysisText)}, {"simulated", true}});
    ASSERT_TRUE(record) << record.error();
    EXPECT_EQ((*record)["simulated"], true);
}

// One of two report files is recorded, to show that the library lists files from disk and adds
// metadata where a record exists.
TEST(StoreCommands, ReportsAreRecordedAndJoinedWithTheirFiles) {
    StoreHost host;
    const auto home = host.folder.path() / "home";
    const auto reports = home / "Downloads" / "Telvora Reports";
    std::filesystem::create_directories(reports);
    std::ofstream(reports / "Telvora_PC-7_en.pdf") << "%PDF-1.4";
    // Has no record on purpose; it must still be listed.
    std::ofstream(reports / "other.html") << "<html></html>";
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", home.c_str(), 1);

    const std::string path = (reports / "Telvora_PC-7_en.pdf").string();
    auto record =
        host.call("record_report",
                  Json{{"path", path}, {"result", Json::parse(analysisText)}, {"locale", "fr"}});
    ASSERT_TRUE(record) << record.error();
    // No format was passed in, so it has to be worked out from the path.
    EXPECT_EQ((*record)["format"], "pdf");
    EXPECT_EQ((*record)["problemCount"], 1);
    EXPECT_EQ(host.call("read_reports_registry")->size(), 1u);
    // Needs the temporary HOME, because the library looks for report files below it; the variable
    // is put back right afterwards.
    auto library = host.call("list_reports_library");
    ::setenv("HOME", oldHome.c_str(), 1);
    ASSERT_TRUE(library) << library.error();
    ASSERT_EQ(library->size(), 2u);
    // Comparing the two truth values checks both directions: the recorded file must have metadata
    // and the other must not.
    for (const auto& row : *library)
        EXPECT_EQ(row.contains("metadata"), row["fileName"] == "Telvora_PC-7_en.pdf") << row.dump();
    // A computer with no sessions gives an empty array, unlike load_latest_scan, which gives null
    // when nothing is found.
    EXPECT_EQ(*host.call("list_remediation_sessions", Json{{"computerName", "localhost"}}),
              Json::array());
    // A path of blanks is refused even though it is a string.
    EXPECT_FALSE(
        host.call("record_report", Json{{"path", " "}, {"result", Json::parse(analysisText)}}));
}

TEST(StoreCommands, SettingsAndVersion) {
    StoreHost host;
    ASSERT_EQ(*host.call("set_ui_setting", Json{{"key", "telvora.theme"}, {"value", "dark"}}),
              nullptr);
    // The key telvora.theme comes back as theme, and a setting that was never stored is present as
    // null instead of being left out.
    EXPECT_EQ(*host.call("get_ui_settings"), Json::parse(R"({"theme":"dark","locale":null})"));
    EXPECT_EQ(*host.call("get_app_version"), "1.0.0");
}

TEST(StoreCommands, BadArgumentsAndAnUnusableStoreAreClearErrors) {
    StoreHost host;
    struct Case {
        const char* command;
        Json arguments;
        std::string error;
    };
    // Each case has a single fault. JSON text inside a string is not accepted as an object, and 1
    // is not accepted as a boolean. The last case has the right types but a key outside the two
    // that may be stored.
    const std::vector<Case> cases{
        {"save_scan", Json{{"result", "{}"}},
         "The command save_scan requires the argument result as an object."},
        {"save_scan", Json{{"result", Json::parse(analysisText)}, {"simulated", "yes"}},
         "The command save_scan requires the argument simulated as a boolean or null."},
        {"record_report",
         Json{{"path", "/r/a.pdf"}, {"result", Json::parse(analysisText)}, {"simulated", 1}},
         "The command record_report requires the argument simulated as a boolean or null."},
        {"load_latest_scan", Json::object(),
         "The command load_latest_scan requires the argument computerName as a string."},
        {"list_scan_history", Json{{"computerName", 7}},
         "The command list_scan_history requires the argument computerName as a string."},
        {"set_ui_setting", Json{{"key", "telvora.theme"}},
         "The command set_ui_setting requires the argument value as a string."},
        {"set_ui_setting", Json{{"key", "telvora.scan.history.pc"}, {"value", "[]"}},
         "Only the settings \"telvora.theme\" and \"telvora.locale\" can be stored, not "
         "\"telvora.scan.history.pc\""}};
    for (const auto& c : cases) {
        auto outcome = host.call(c.command, c.arguments);
        ASSERT_FALSE(outcome) << c.command;
        EXPECT_EQ(outcome.error(), c.error);
    }

    // A plain file stands where a parent folder would be needed, so creating the data folder below
    // it must fail.
    testing::writeFile(host.folder.path() / "file", "x");
    ::setenv("TELVORA_DATA_DIR", (host.folder.path() / "file" / "data").c_str(), 1);
    // New services are built after the variable changes, so that a store already opened through
    // host cannot answer for them.
    HostServices elsewhere(host.events);
    CommandTable commands(elsewhere);
    for (const char* command : {"get_ui_settings", "list_history_computers"}) {
        auto outcome = commands.invoke(command, Json::object());
        ASSERT_FALSE(outcome) << command;
        // Only the start of the message is fixed here, since the path that follows changes with
        // each run.
        EXPECT_TRUE(outcome.error().starts_with("Unable to create the Telvora store folder "))
            << outcome.error();
    }
}

} // namespace
} // namespace telvora::host
