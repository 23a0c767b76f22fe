/*
 * Scans simulated machines and compares the payloads with the contract files for signals and
 * collectors. Reachable profiles must carry each signal of the catalog that belongs to a scan
 * exactly once and with its contracted fields, which hasField looks up by path. Other tests cover
 * the progress lines on standard error, how a typed target resolves to a machine, what an
 * unreachable machine reports, and how dates in the raw data relate to the start of the scan.
 */
#include "SimProcess.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace telvora::sim::testing;

namespace {

constexpr const char* progressPrefix = "__TELVORA_PROGRESS__|";

// Empty lines in the middle are kept, but a final newline adds no empty entry: "a", newline, "b",
// newline gives just "a" and "b".
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// Walks a contract field path such as "interfaces[].ipv4Addresses[].address" and reports where
// the field is missing. Members of list entries may be absent from some entries (a hang has no
// faulting module) but must appear in one of them; empty lists have nothing to check.
bool hasField(const Json& value, const std::string& path, std::string& missing) {
    // Nothing is left to look up, so the field counts as found. A path that ends in "[]" arrives
    // here with its first list element.
    if (path.empty()) return true;
    const auto dot = path.find('.');
    // For "interfaces[].ipv4Addresses[].address" the head is "interfaces[]" and the rest is
    // "ipv4Addresses[].address". Without a dot, substr takes the whole path as head.
    std::string head = path.substr(0, dot);
    const std::string rest = dot == std::string::npos ? "" : path.substr(dot + 1);
    // The length test keeps size() - 2 from wrapping around on short names and requires a name in
    // front of the brackets.
    const bool list = head.size() > 2 && head.compare(head.size() - 2, 2, "[]") == 0;
    if (list) head.resize(head.size() - 2);
    if (!value.is_object() || !value.contains(head)) {
        missing = head;
        return false;
    }
    const Json& member = value[head];
    // A null member counts as present and ends the walk, since it has no members of its own to
    // look into.
    if (!list) return rest.empty() || member.is_null() || hasField(member, rest, missing);
    if (!member.is_array()) {
        missing = head + " (not a list)";
        return false;
    }
    if (member.empty()) return true;
    // One element that has the rest of the path is enough. If none has it, missing holds the name
    // reported for the last element tried.
    for (const auto& element : member)
        if (hasField(element, rest, missing)) return true;
    return false;
}

} // namespace

TEST(ScanPayload, EveryReachableProfileCarriesTheWholeCatalogOnce) {
    SimWorld world;
    const Json catalog = contractFile("signal-catalog.json")["signals"];
    for (const std::string& profile : shippedProfiles()) {
        if (profile == "unreachable") continue;
        SCOPED_TRACE(profile);
        const Json payload = world.scan(profile == "localhost" ? "localhost" : profile);
        ASSERT_TRUE(payload.is_object());
        for (const char* field : {"scanId", "computerName", "startedAt", "finishedAt"})
            EXPECT_TRUE(payload[field].is_string() && !payload[field].get<std::string>().empty())
                << field;
        EXPECT_TRUE(payload["durationMs"].is_number());
        EXPECT_EQ(payload["simulated"], true);

        std::map<std::string, int> seen;
        for (const auto& signal : payload["signals"]) {
            ++seen[signal["id"].get<std::string>()];
            for (const char* field :
                 {"id", "source", "name", "status", "description", "collectedAt"})
                EXPECT_TRUE(signal[field].is_string()) << signal["id"] << " " << field;
            const std::string status = signal["status"].get<std::string>();
            EXPECT_TRUE(status == "ok" || status == "warning" || status == "critical" ||
                        status == "unknown")
                << status;
        }
        std::size_t scanSignals = 0;
        for (const auto& entry : catalog) {
            const std::string id = entry["id"].get<std::string>();
            // On-demand signals come from single collectors, so finding one in a scan is an error.
            // They are also left out of scanSignals, which the payload's size is compared with.
            if (entry.value("onDemand", false)) {
                EXPECT_EQ(seen.count(id), 0u) << id << " is not part of a scan";
                continue;
            }
            ++scanSignals;
            // A count of 0 means that the signal is absent and 2 that it was sent twice. The
            // assertion is fatal, so the lookup below runs only for a signal that exists.
            ASSERT_EQ(seen[id], 1) << id;
            const Json signal = signalById(payload, id);
            EXPECT_EQ(signal["source"], entry["source"]) << id;
            // A signal with unknown status may come without raw data, so its fields are not
            // checked.
            if (signal["status"] == "unknown") continue;
            ASSERT_TRUE(signal["rawData"].is_object()) << id;
            for (const auto& field : entry["rawData"]) {
                std::string missing;
                EXPECT_TRUE(hasField(signal["rawData"], field.get<std::string>(), missing))
                    << id << " lacks " << field << " at " << missing;
            }
        }
        // Each scan signal of the catalog was found once above, so equal totals leave no room for
        // a signal that the catalog does not list.
        EXPECT_EQ(payload["signals"].size(), scanSignals);

        // Views take the first signal of a source and rely on which one comes first.
        std::map<std::string, std::string> firstOfSource;
        // emplace leaves a key that is already there untouched, so each source keeps the id that
        // came first in the payload.
        for (const auto& signal : payload["signals"])
            firstOfSource.emplace(signal["source"].get<std::string>(),
                                  signal["id"].get<std::string>());
        EXPECT_EQ(firstOfSource["storage"], "storage.systemDrive.freeSpace");
        EXPECT_EQ(firstOfSource["security"], "security.defender.status");
        EXPECT_EQ(firstOfSource["devices"], "devices.problemDevices");
        EXPECT_EQ(firstOfSource["network"], "network.basicConnectivity");

        const Json runtime = payload["runtime"];
        EXPECT_EQ(runtime["expectedCollectorCount"], 23);
        EXPECT_EQ(runtime["completedCollectorCount"], 23);
        EXPECT_EQ(runtime["collectorTimeoutSeconds"], 120);
        EXPECT_TRUE(runtime["limitations"].empty());
    }
}

TEST(ScanPayload, ProgressLinesNameEachCollectorInOrder) {
    SimWorld world;
    const ProcessResult result =
        world.run("runners/run-scan.ps1", {"-TargetComputerName", "localhost"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const Json collectors = contractFile("scan-collectors.json")["collectors"];
    const auto errorLines = lines(result.err);
    // Equal counts mean that standard error holds the progress lines and no other text.
    ASSERT_EQ(errorLines.size(), collectors.size());
    // The index in the text starts at 1 while i starts at 0: with 23 collectors the first line is
    // the prefix followed by "1|23|" and the collector's name.
    for (std::size_t i = 0; i < collectors.size(); ++i)
        EXPECT_EQ(errorLines[i], std::string(progressPrefix) + std::to_string(i + 1) + "|" +
                                     std::to_string(collectors.size()) + "|" +
                                     collectors[i]["name"].get<std::string>());
    // Standard output holds the payload and nothing else.
    EXPECT_FALSE(Json::parse(result.out, nullptr, false).is_discarded());
}

TEST(ScanPayload, TargetsResolveToTheirMachines) {
    SimWorld world;
    // This makes build-host another name for the local machine; the lower-case entry below checks
    // that case does not matter.
    world.environment()["COMPUTERNAME"] = "BUILD-HOST";
    struct Case {
        std::string typed;
        std::string computerName;
        std::string targetType;
        std::string targetName;
    };
    // The payload's computerName is the simulated machine's own name, while the target keeps what
    // was typed: HEALTHY-PC stays as it is and the machine reports HR-LT-0117. The local spellings
    // all become localhost. A name that is not recognised is repeated as the computer name.
    const std::vector<Case> cases = {
        {"localhost", "TLV-WS-0142", "local", "localhost"},
        {"LocalHost", "TLV-WS-0142", "local", "localhost"},
        {".", "TLV-WS-0142", "local", "localhost"},
        {"build-host", "TLV-WS-0142", "local", "localhost"},
        {"HEALTHY-PC", "HR-LT-0117", "remote", "HEALTHY-PC"},
        {"eng-ws-0388", "ENG-WS-0388", "remote", "eng-ws-0388"},
        {"pc-nobody-knows", "pc-nobody-knows", "remote", "pc-nobody-knows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const Json payload = world.scan(c.typed);
        EXPECT_EQ(payload["computerName"], c.computerName);
        EXPECT_EQ(payload["target"]["type"], c.targetType);
        EXPECT_EQ(payload["target"]["computerName"], c.targetName);
    }
    // This variable selects the profile that answers for localhost, so the same target now reports
    // another machine.
    world.environment()["TELVORA_SIM_LOCALHOST"] = "broken-servicing";
    EXPECT_EQ(world.scan("localhost")["computerName"], "ENG-WS-0388");
}

TEST(ScanPayload, UnreachableMachinesCompleteNoCollector) {
    SimWorld world;
    for (const std::string target : {"offline-pc", "no-such-host-42"}) {
        SCOPED_TRACE(target);
        // An unreachable machine still yields a full scan document, unlike the inventory scripts,
        // which fail. The loss is told through the runtime limitations and the signal statuses.
        const Json payload = world.scan(target);
        const Json runtime = payload["runtime"];
        EXPECT_EQ(runtime["expectedCollectorCount"], 23);
        EXPECT_EQ(runtime["completedCollectorCount"], 0);
        std::set<std::string> collectors;
        std::set<std::string> categories;
        for (const auto& limitation : runtime["limitations"]) {
            collectors.insert(limitation["collector"].get<std::string>());
            categories.insert(limitation["category"].get<std::string>());
            EXPECT_TRUE(limitation["message"].is_string());
            EXPECT_TRUE(limitation["observedAt"].is_string());
        }
        // The set drops repeats, so a size of 23 means that as many different collectors reported
        // a limitation, matching the expected count above.
        EXPECT_EQ(collectors.size(), 23u);
        EXPECT_EQ(categories, (std::set<std::string>{"unavailable"}));
        for (const auto& signal : payload["signals"]) {
            EXPECT_EQ(signal["status"], "unknown") << signal["id"];
            EXPECT_FALSE(signal.contains("rawData")) << signal["id"];
        }
    }
}

TEST(ScanPayload, TimesAreRelativeToTheScan) {
    SimWorld world;
    const Json payload = world.scan("healthy-pc");
    const Json update = signalById(payload, "windowsUpdate.status")["rawData"];
    EXPECT_EQ(update["daysSinceLastSuccessfulUpdate"], 5);
    // Five days, six hours and twelve minutes before the scan started, to the second.
    const auto seconds = [](const std::string& iso) {
        std::tm parts{};
        // Parsing stops after the seconds, so a fraction or a zone suffix behind them is ignored.
        strptime(iso.c_str(), "%Y-%m-%dT%H:%M:%S", &parts);
        // timegm reads the parts as UTC, which keeps the result independent of the time zone of
        // the machine that runs the test.
        return static_cast<long long>(timegm(&parts));
    };
    const long long age = seconds(payload["startedAt"].get<std::string>()) -
                          seconds(update["lastSuccessfulUpdateDate"].get<std::string>());
    // The expected age is 432000 + 21600 + 720 = 454320 seconds, give or take 2. That is about
    // 5.26 days, which is why the whole-day figure above is 5.
    EXPECT_NEAR(static_cast<double>(age), 5 * 86400 + 6 * 3600 + 12 * 60, 2);
    const Json uptime = signalById(payload, "system.uptime")["rawData"];
    EXPECT_EQ(uptime["uptimeDays"], 2);
}
