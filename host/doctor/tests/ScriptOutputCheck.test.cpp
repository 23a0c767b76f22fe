/*
 * Pins down how checkScriptOutput judges a finished run, and that the signal catalog agrees with
 * itself. Small builders produce one valid document per kind of script, and each test spoils a
 * copy in a single place to provoke one problem. The table test feeds these texts through a
 * made-up CompletedRun, so no child process is started. A changed message or field name in the
 * checker shows up here as a substring that is no longer found.
 */
#include "ScriptOutputCheck.h"
#include "ContractCatalog.h"
#include "RawDataTypes.h"

#include <functional>
#include <gtest/gtest.h>

namespace telvora::doctor {
namespace {

const ScriptUnderCheck memory{"memory", ScriptKind::ScanCollector, "memory"};
const ScriptUnderCheck network{"network", ScriptKind::ScanCollector, "network"};
// The name and the expected id differ here, and the case with another id looks for the expected id
// in the problem text, not for the name.
const ScriptUnderCheck sfc{"sfc-verify-only", ScriptKind::DeepAnalysis, "system.sfc.verifyOnly"};
const ScriptUnderCheck services{"services-inventory", ScriptKind::Inventory, "services"};

// The collectedAt here has milliseconds while the other builders use whole seconds; both forms
// appear in cases that expect Completed.
Json memorySignal() {
    return Json::parse(R"({"id":"memory.physical.usage","source":"performance",
        "name":"Physical memory usage","status":"ok","description":"Memory use is 41%.",
        "collectedAt":"2026-05-04T10:00:00.000Z","rawData":{"memoryUsagePercent":41.5}})");
}

// The braces around memorySignal() make a list of one signal, which the changes below reach as
// signals[0].
Json memoryResult() {
    return Json{
        {"collector", "memory"}, {"signals", {memorySignal()}}, {"limitations", Json::array()}};
}

// Each nested list has exactly one entry, so a change can address index 0 at both levels.
Json networkResult() {
    return Json::parse(R"({"collector":"network","limitations":[],"signals":[{
        "id":"network.basicConnectivity","source":"network","name":"Basic network connectivity",
        "status":"ok","description":"One adapter is up.","collectedAt":"2026-05-04T10:00:00Z",
        "rawData":{"activeAdapterCount":1,"ipv4ConfigurationCount":1,"dnsServerCount":1,
          "interfaces":[{"interfaceAlias":"Ethernet","interfaceDescription":"Intel","adapterStatus":"Up",
            "linkSpeed":"1 Gbps","dhcp":"Enabled","ipv4Addresses":[{"address":"10.0.0.5","prefixLength":24}],
            "defaultGateways":["10.0.0.1"],"dnsServers":["10.0.0.1"],"macAddress":"00-11-22-33-44-55",
            "interfaceMetric":25}]}}]})");
}

// A deep analysis prints the bare signal: there is no collector, signals or limitations wrapper as
// in the scan collector documents.
Json sfcSignal() {
    return Json::parse(R"({"id":"system.sfc.verifyOnly","source":"system","name":"SFC VerifyOnly",
        "status":"ok","description":"No integrity violations.","collectedAt":"2026-05-04T10:00:00Z",
        "rawData":{"state":"healthy","healthy":true,"timedOut":false,"integrityViolations":false,
        "exitCode":0,"durationMs":60000}})");
}

Json servicesInventory() {
    return Json::parse(
        R"({"schemaVersion":"1.0","computerName":"PC-1","collectedAt":"2026-05-04T10:00:00Z",
        "services":[{"name":"wuauserv","displayName":"Windows Update","state":"Stopped","startMode":"Manual",
        "delayedAutoStart":false,"processId":0,"exitCode":0,"requiredServices":["rpcss"],
        "dependentServices":[],"isTelvoraCritical":true}]})");
}

// One row of the table test: the run's exit code and two output texts go in, the outcome and a
// piece of problem text are expected back.
struct Case {
    const char* name;
    ScriptUnderCheck script;
    int exitCode;
    std::string output;
    std::string error;
    Outcome outcome;
    const char* problem; // part of one of the problems; empty when there is none
};

// Starts from a fresh valid document on every call, so one case's change cannot leak into another.
// The change receives the signal itself and can reach both its own members and rawData.
std::string withSignalChange(const std::function<void(Json&)>& change) {
    Json document = memoryResult();
    change(document["signals"][0]);
    return document.dump();
}

// Unlike withSignalChange, this hands over rawData directly, so a change names "interfaces"
// without the level above it.
std::string withNetworkChange(const std::function<void(Json&)>& change) {
    Json document = networkResult();
    change(document["signals"][0]["rawData"]);
    return document.dump();
}

TEST(ScriptOutputCheckTest, JudgesEachOutputAgainstTheContract) {
    const std::string good = memoryResult().dump();
    Json limited = memoryResult();
    // Replaces the whole signal, which leaves it without rawData. The case still expects Limited
    // with no problems, so an unknown status backed by a limitation excuses the absent fields.
    limited["signals"][0] =
        Json{{"id", "memory.physical.usage"},      {"source", "performance"},
             {"name", "Physical memory usage"},    {"status", "unknown"},
             {"description", "Access is denied."}, {"collectedAt", "2026-05-04T10:00:00Z"}};
    limited["limitations"] = Json::parse(R"([{"collector":"memory","category":"accessDenied",
        "message":"Access is denied.","observedAt":"2026-05-04T10:00:00Z"}])");
    // Copied after the limitation is in place, so the category is the only difference between the
    // Limited case and this Failed one.
    Json undocumented = limited;
    undocumented["limitations"][0]["category"] = "permissionDenied";
    Json missing = memoryResult();
    missing["signals"] = Json::array();
    Json twice = memoryResult();
    // The same signal again, id included, so the list holds memory.physical.usage two times.
    twice["signals"].push_back(memorySignal());
    Json sfcTimeout = sfcSignal();
    sfcTimeout["status"] = "unknown";
    // The assignment replaces rawData as a whole: healthy, integrityViolations and durationMs are
    // gone, yet the expected outcome is Limited and not Failed.
    sfcTimeout["rawData"] = {{"state", "timeout"}, {"timedOut", true}, {"exitCode", 1460}};
    Json startPending = servicesInventory();
    // Differs from a valid inventory only in this value, so the type is still text and just the
    // set of allowed values is broken.
    startPending["services"][0]["state"] = "Start Pending";
    Json noDisplayName = servicesInventory();
    noDisplayName["services"][0].erase("displayName");

    // Blank lines on standard error count as quiet, as the first row shows with "\n\n". A warning
    // there fails a scan collector but leaves an inventory Completed. The non-zero exit row gives
    // the network script memory's document, and only the exit message, with the first line of
    // standard error, is looked for.
    const std::vector<Case> cases{
        {"a complete collector result", memory, 0, good + "\n", "\n\n", Outcome::Completed, ""},
        {"a limitation of a documented category", memory, 0, limited.dump(), "", Outcome::Limited,
         ""},
        {"nested lists of the right types", network, 0, networkResult().dump(), "",
         Outcome::Completed, ""},
        {"a non-zero exit", memory, 1, good, "Get-CimInstance : Invalid class\nat line 3",
         Outcome::Failed, "exited with code 1: Get-CimInstance : Invalid class"},
        {"nothing printed", memory, 0, " \n", "", Outcome::Failed, "printed nothing"},
        {"stray text before the document", memory, 0, "WARNING: slow\n" + good, "", Outcome::Failed,
         "text before the JSON document: \"WARNING: slow\""},
        {"stray text after the document", memory, 0, good + "\nDone.", "", Outcome::Failed,
         "text after the JSON document: \"Done.\""},
        {"two documents", memory, 0, good + "\n" + good, "", Outcome::Failed,
         "more than one JSON document"},
        {"a byte order mark", memory, 0, "\xEF\xBB\xBF" + good, "", Outcome::Failed,
         "byte order mark"},
        {"a document cut short", memory, 0, good.substr(0, good.size() / 2), "", Outcome::Failed,
         "not valid JSON"},
        {"a line on standard error", memory, 0, good, "\nWARNING: the probe was slow\n",
         Outcome::Failed, "standard error: WARNING: the probe was slow"},
        {"a signal of another collector", memory, 0,
         withSignalChange([](Json& s) { s["id"] = "cpu.load.average"; }), "", Outcome::Failed,
         "cpu.load.average, which is not one of its own"},
        {"a missing signal", memory, 0, missing.dump(), "", Outcome::Failed,
         "memory.physical.usage is missing"},
        {"a signal twice", memory, 0, twice.dump(), "", Outcome::Failed, "twice"},
        {"a rawData field of the wrong type", memory, 0,
         withSignalChange([](Json& s) { s["rawData"]["memoryUsagePercent"] = "41"; }), "",
         Outcome::Failed, "rawData.memoryUsagePercent is text, expected a number"},
        {"a rawData field left out", memory, 0,
         withSignalChange([](Json& s) { s["rawData"].erase("memoryUsagePercent"); }), "",
         Outcome::Failed, "rawData.memoryUsagePercent is missing"},
        {"an unknown status", memory, 0, withSignalChange([](Json& s) { s["status"] = "error"; }),
         "", Outcome::Failed, "status is not ok, warning, critical or unknown"},
        {"a collectedAt that is no date", memory, 0,
         withSignalChange([](Json& s) { s["collectedAt"] = "yesterday"; }), "", Outcome::Failed,
         "no ISO date-time collectedAt"},
        {"a list flattened into its one entry", network, 0,
         withNetworkChange([](Json& r) { r["interfaces"] = r["interfaces"][0]; }), "",
         Outcome::Failed, "rawData.interfaces is an object, expected a list"},
        {"a wrong type inside a list of a list", network, 0, withNetworkChange([](Json& r) {
             // The message expected below writes the path with empty brackets,
             // interfaces[].ipv4Addresses[], so it names the field and not which entry was wrong.
             r["interfaces"][0]["ipv4Addresses"][0]["prefixLength"] = "24";
         }),
         "", Outcome::Failed,
         "rawData.interfaces[].ipv4Addresses[].prefixLength is text, expected a whole number"},
        {"an undocumented limitation category", memory, 0, undocumented.dump(), "", Outcome::Failed,
         "undocumented category \"permissionDenied\""},
        {"a deep analysis that completed", sfc, 0, sfcSignal().dump(), "", Outcome::Completed, ""},
        {"a deep analysis that timed out", sfc, 0, sfcTimeout.dump(), "", Outcome::Limited, ""},
        {"a deep analysis with another id", sfc, 0,
         [] {
             // The lambda is called on the spot while the table is built, so the row stores the
             // finished text.
             Json s = sfcSignal();
             s["id"] = "componentStore.dism.scanHealth";
             return s.dump();
         }(),
         "", Outcome::Failed, "id is not system.sfc.verifyOnly"},
        {"an inventory", services, 0, servicesInventory().dump(), "WARNING: ignored",
         Outcome::Completed, ""},
        {"an inventory value outside the contract", services, 0, startPending.dump(), "",
         Outcome::Failed, "services[].state has the undocumented value \"Start Pending\""},
        {"an inventory entry without a required member", services, 0, noDisplayName.dump(), "",
         Outcome::Failed, "services[].displayName is missing"},
    };
    for (const auto& c : cases) {
        const ScriptCheck check =
            checkScriptOutput(c.script, host::CompletedRun{c.exitCode, c.output, c.error});
        // Compared as words so that a failure prints "limited" or "failed" instead of an enum's
        // raw value.
        EXPECT_EQ(outcomeWord(check.outcome), outcomeWord(c.outcome)) << c.name;
        // A row without a problem has to use "" and not a null pointer, from which a string_view
        // cannot be built.
        if (std::string_view(c.problem).empty()) {
            // The streamed message is evaluated only when the expectation fails, that is when
            // problems is not empty, so front() has an element to return.
            EXPECT_TRUE(check.problems.empty()) << c.name << ": " << check.problems.front();
            continue;
        }
        // All problems are joined before the search, so a row passes wherever its text stands in
        // the list and whatever else is reported with it.
        std::string all;
        for (const auto& problem : check.problems)
            all += problem + "\n";
        EXPECT_NE(all.find(c.problem), std::string::npos) << c.name << " reported:\n" << all;
    }
}

// The document has no limitations list, yet one limitation is expected: its category equals
// rawData.state and its message equals the signal's description.
TEST(ScriptOutputCheckTest, LimitationsOfALimitedRunAreKeptAsReported) {
    const ScriptCheck check = checkScriptOutput(
        sfc, host::CompletedRun{0,
                                [] {
                                    Json s = sfcSignal();
                                    s["status"] = "unknown";
                                    s["description"] = "SFC could not start.";
                                    s["rawData"] = {{"state", "executionFailed"}, {"exitCode", 5}};
                                    return s.dump();
                                }(),
                                ""});
    // Stops the test when the count is wrong, because indexing a missing element of a const Json
    // is undefined.
    ASSERT_EQ(check.limitations.size(), 1u);
    EXPECT_EQ(check.limitations[0]["category"], "executionFailed");
    EXPECT_EQ(check.limitations[0]["message"], "SFC could not start.");
}

// Checks the catalog in both directions: from signals to field types, and from collectors to the
// signals they list.
TEST(ContractCatalogTest, EveryCatalogFieldHasATypeAndEveryCollectorItsSignals) {
    std::size_t scanSignals = 0;
    for (const auto& signal : signalCatalog()) {
        for (const auto& field : signal.rawDataFields)
            EXPECT_TRUE(rawDataFieldType(field)) << signal.id << " " << field << " has no type";
        // On-demand signals are left out of the count, as it is compared with what the scan
        // collectors list.
        if (!signal.onDemand) ++scanSignals;
    }
    std::size_t listed = 0;
    for (const auto& collector : scanCollectorCatalog()) {
        for (const auto& id : collector.signalIds) {
            const CatalogSignal* signal = findCatalogSignal(id);
            // An assertion and not an expectation, since the next line dereferences the pointer.
            ASSERT_NE(signal, nullptr) << id;
            EXPECT_EQ(signal->collector, collector.name) << id;
            ++listed;
        }
    }
    // A fixed count, so adding or removing a scan collector has to be matched here.
    EXPECT_EQ(scanCollectorCatalog().size(), 23u);
    // A scan signal that no collector lists makes listed fall short of scanSignals.
    EXPECT_EQ(listed, scanSignals);
}

} // namespace
} // namespace telvora::doctor
