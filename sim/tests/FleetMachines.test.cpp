/*
 * Checks the numbered fleet computers, fleet-0001 to fleet-9999: which names count, which profile
 * each stands on, and that each behaves as one stable machine of its own. fleetName and
 * fleetProfile are called directly where the name alone decides, which lets the whole range be
 * covered without starting simulators. The other tests scan through SimWorld and compare payloads
 * after reducing them, either to everything but run-specific values or to bare figures. The last
 * test follows one computer through repair and reset to show that saved state belongs to a single
 * name.
 */
#include "SimProcess.h"

#include "machine/AsciiText.h"
#include "machine/FleetMachines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>

using namespace telvora::sim::testing;
using telvora::sim::fleetName;
using telvora::sim::fleetProfile;
using telvora::sim::upperAscii;

namespace {

// Pads to four digits, so 42 gives "fleet-0042". Ten characters and the terminator fit easily into
// the buffer.
std::string numbered(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "fleet-%04d", number);
    return text;
}

// The first fleet name from `from` on that stands on the profile (any reachable one for "").
std::string firstOn(const std::string& profile, int from = 1) {
    // Tests search for a computer instead of fixing a number, so they keep working if the choice
    // of profiles shifts. The search includes `from` itself.
    for (int number = from; number <= 9999; ++number) {
        const std::string chosen = fleetProfile(numbered(number));
        if (profile.empty() ? chosen != "unreachable" : chosen == profile) return numbered(number);
    }
    // Records a failure without ending the test, and the caller then receives an empty name.
    ADD_FAILURE() << "no fleet computer stands on " << profile;
    return "";
}

// Matches the shape of a UTC time with milliseconds, such as 2024-01-02T03:04:05.678Z, which has
// 24 characters. The length is tested first so that the indexed positions exist.
bool isTime(const std::string& text) {
    return text.size() == 24 && text[4] == '-' && text[10] == 'T' && text.back() == 'Z';
}

// A scan as it describes the machine: without the run's id, its clock readings and its
// duration, and without the target as typed.
Json machineReading(Json value) {
    // Replaces times at whatever depth they occur and keeps the fields themselves, so a time that
    // is missing in one of two scans still makes them differ.
    if (value.is_string() && isTime(value.get<std::string>())) return "<time>";
    if (value.is_structured())
        for (auto& member : value)
            member = machineReading(member);
    return value;
}

Json scanReading(Json payload) {
    // Only the top-level fields are removed. The payload is taken by value, so the caller's scan
    // stays whole for later comparisons.
    for (const char* run : {"scanId", "durationMs", "target"})
        payload.erase(run);
    return machineReading(payload);
}

// The figures a scan read, without the names, addresses and times: numbers and truth values.
void collectFigures(const Json& value, std::string& out) {
    // Numbers and truth values are written in document order with a comma after each, so 1 then 23
    // cannot be mistaken for 12 then 3. Text is skipped, otherwise a different computer name alone
    // would make two machines look different.
    if (value.is_number() || value.is_boolean()) {
        out += value.dump() + ",";
    } else if (value.is_structured()) {
        for (const auto& member : value)
            collectFigures(member, out);
    }
}

std::string figuresOf(const Json& payload) {
    std::string out;
    // A signal without rawData yields null, which adds nothing to the text.
    for (const auto& signal : payload["signals"])
        collectFigures(signal.value("rawData", Json()), out);
    return out;
}

Json rawData(const Json& payload, const std::string& id) {
    return signalById(payload, id)["rawData"];
}

} // namespace

TEST(FleetMachines, OnlyFourDigitFleetNamesReachTheFleet) {
    const std::vector<std::pair<std::string, std::string>> fleet = {{"fleet-0001", "fleet-0001"},
                                                                    {"fleet-9999", "fleet-9999"},
                                                                    {"FLEET-0042", "fleet-0042"},
                                                                    {" Fleet-0042 ", "fleet-0042"}};
    // The name that comes back is trimmed and in lower case, the form under which all spellings
    // meet.
    for (const auto& [typed, name] : fleet)
        EXPECT_EQ(fleetName(typed), name) << typed;
    // Near misses: number zero, too few or too many digits, a letter among the digits, a wrong
    // separator, and text before or after the name.
    for (const std::string typed :
         {"fleet-0000", "fleet-42", "fleet-10000", "fleet-00a2", "fleet_0042", "my-fleet-0042",
          "fleet-0042.contoso.com", "fleet-", "fleet--042"})
        EXPECT_FALSE(fleetName(typed).has_value()) << typed;

    // Outside the fleet a name is an ordinary unknown one: unreachable, reported as typed.
    SimWorld world;
    for (const std::string typed : {"fleet-0000", "FLEET-10000"}) {
        SCOPED_TRACE(typed);
        const Json payload = world.scan(typed);
        // Compare a reachable fleet computer, which reports its name in upper case whatever was
        // typed. Here the typed spelling is kept.
        EXPECT_EQ(payload["computerName"], typed);
        EXPECT_EQ(payload["simulatedProfile"], "unreachable");
        EXPECT_EQ(payload["runtime"]["completedCollectorCount"], 0);
    }
}

TEST(FleetMachines, ChoiceSpreadsOverOrdinaryWorkstationsWithAboutOneInTwentyUnreachable) {
    std::map<std::string, int> chosen;
    for (int number = 1; number <= 9999; ++number)
        ++chosen[fleetProfile(numbered(number))];
    // The accepted share of 3 to 7 percent means 300 to 699 of the 9,999 names.
    const double unreachableShare = chosen["unreachable"] / 9999.0;
    EXPECT_GE(unreachableShare, 0.03);
    EXPECT_LE(unreachableShare, 0.07);
    std::set<std::string> profiles;
    for (const auto& [profile, count] : chosen) {
        profiles.insert(profile);
        // Six workstation profiles share the rest: about 1,580 each.
        if (profile != "unreachable") {
            // The limit lies well below the expected 1,580, leaving room for an uneven spread
            // while still catching a profile that is hardly chosen.
            EXPECT_GT(count, 1300) << profile;
        }
    }
    // Equality catches both a profile that is never chosen and one that should not be in the fleet
    // at all.
    EXPECT_EQ(profiles,
              (std::set<std::string>{"localhost", "healthy-workstation", "broken-servicing",
                                     "low-disk-space", "security-and-services", "performance",
                                     "unreachable"}));
}

TEST(FleetMachines, ANameIsOneMachineInAnyCaseAndRun) {
    SimWorld world;
    // An empty profile asks for the first reachable computer from 42 on, since an unreachable one
    // would have no readings to compare.
    const std::string name = firstOn("", 42);
    const std::string computerName = upperAscii(name);
    const Json first = world.scan(name);
    EXPECT_EQ(first["computerName"], computerName);
    EXPECT_EQ(first["simulatedProfile"], fleetProfile(name));
    EXPECT_EQ(first["target"]["type"], "remote");
    EXPECT_EQ(first["runtime"]["completedCollectorCount"], 23);
    EXPECT_EQ(rawData(first, "system.information")["device"]["computerName"], computerName);
    // Each scan is a separate process, so equal readings show that the machine's values follow
    // from its name and not from the run. The next line repeats this for the upper-case spelling.
    EXPECT_EQ(scanReading(world.scan(name)), scanReading(first));
    EXPECT_EQ(scanReading(world.scan(computerName)), scanReading(first));
    // Not its profile's machine under another name.
    EXPECT_NE(figuresOf(first), figuresOf(world.scan(fleetProfile(name))));

    EXPECT_EQ(world.inventory("collectors/applications.ps1", computerName)["computerName"],
              computerName);
    // Prints the machine as the simulator models it, without a scan. This checks that the model
    // itself carries the fleet identity.
    const ProcessResult standIn =
        runSimulator({"--standin-machine", computerName}, world.environment());
    ASSERT_EQ(standIn.exitCode, 0) << standIn.err;
    const Json machine = Json::parse(standIn.out);
    EXPECT_EQ(machine["computerName"], computerName);
    EXPECT_EQ(machine["reachable"], true);
    // The names are the computer's own, so those of the profile it stands on must not be carried
    // over.
    EXPECT_EQ(machine["model"]["names"], Json::array({name}));
}

// Eighty names keep the suite short (each scan is a simulator process); the choice over the whole
// range is checked without scanning.
TEST(FleetMachines, NoTwoOfTheFirstEightyReadAlikeYetEachKeepsItsProfilesVerdicts) {
    // The profiles are scanned first to record the status of each signal. The fleet computers are
    // then held to these: their figures may vary, but not so far that a verdict changes.
    SimWorld world;
    std::map<std::string, std::map<std::string, Json>> verdicts;
    for (const std::string profile : {"localhost", "healthy-workstation", "broken-servicing",
                                      "low-disk-space", "security-and-services", "performance"}) {
        const Json payload = world.scan(profile);
        for (const auto& signal : payload["signals"])
            verdicts[profile][signal["id"].get<std::string>()] = signal["status"];
    }

    std::map<std::string, std::string> figures;
    std::map<std::string, std::string> identifiers;
    int reached = 0;
    for (int number = 1; number <= 80; ++number) {
        const std::string name = numbered(number);
        SCOPED_TRACE(name);
        const std::string profile = fleetProfile(name);
        const Json payload = world.scan(name);
        EXPECT_EQ(payload["simulatedProfile"], profile);
        if (profile == "unreachable") {
            // Says which computer was asked for, as typed.
            EXPECT_EQ(payload["computerName"], name);
            EXPECT_EQ(payload["runtime"]["completedCollectorCount"], 0);
            continue;
        }
        ++reached;
        EXPECT_EQ(payload["computerName"], upperAscii(name));
        // A signal the profile does not have would be looked up as null and fail the comparison,
        // so new signals are noticed too.
        for (const auto& signal : payload["signals"])
            EXPECT_EQ(signal["status"], verdicts[profile][signal["id"].get<std::string>()])
                << profile << " " << signal["id"];

        // emplace keeps an existing entry and returns it, so on a clash sameFigures points to the
        // earlier computer with the same figures, whose name goes into the message.
        const auto [sameFigures, newFigures] = figures.emplace(figuresOf(payload), name);
        EXPECT_TRUE(newFigures) << "reads like " << sameFigures->second;
        std::vector<std::string> own = {
            rawData(payload, "system.information")["device"]["serialNumber"].get<std::string>()};
        const Json network = rawData(payload, "network.basicConnectivity");
        for (const auto& adapter : network["interfaces"]) {
            own.push_back(adapter["macAddress"].get<std::string>());
            for (const auto& address : adapter["ipv4Addresses"])
                own.push_back(address["address"].get<std::string>());
        }
        for (const std::string& identifier : own) {
            // Serial numbers, MAC addresses and IPv4 addresses share one map, so a value repeated
            // within a single computer fails as well.
            const auto [holder, isNew] = identifiers.emplace(identifier, name);
            EXPECT_TRUE(isNew) << identifier << " also belongs to " << holder->second;
        }
    }
    // Guards against a loop that skips nearly everything: of the 80 names, at most 14 may be
    // unreachable, while one in twenty would be about 4.
    EXPECT_GT(reached, 65);
}

TEST(FleetMachines, RepairsAndStateBelongToEachFleetName) {
    SimWorld world;
    const std::string repaired = firstOn("broken-servicing");
    // Skips the six characters of "fleet-" and starts one number later, so the second computer
    // stands on the same profile but is a different one. From "fleet-0007" the search would go on
    // at 8.
    const std::string other = firstOn("broken-servicing", std::stoi(repaired.substr(6)) + 1);
    // The repair is requested in upper case and read back in lower case, so the test also shows
    // that both spellings share one state.
    const std::string typed = upperAscii(repaired);
    // Scans anew on each call, so it reports the state as currently saved and not an earlier
    // reading.
    const auto storeState = [&](const std::string& name) {
        return rawData(world.scan(name), "componentStore.health")["state"];
    };

    const Json before = world.scan(typed);
    EXPECT_EQ(rawData(before, "componentStore.health")["state"], "repairable");
    EXPECT_NE(signalById(before, "componentStore.health")["status"], "ok");
    EXPECT_EQ(rawData(before, "servicing.cbs.recentErrors")["state"], "recentFailures");
    const ProcessResult deep =
        world.run("runners/run-single-collector.ps1",
                  {"-Collector", "dism-scan-health", "-TargetComputerName", typed});
    ASSERT_EQ(deep.exitCode, 0) << deep.err;
    EXPECT_EQ(Json::parse(deep.out)["rawData"]["state"], "repairable");

    const Json result = world.remediate("remediations/restoreComponentStore.ps1", typed, false);
    EXPECT_EQ(result["status"], "succeeded");
    // State is saved in a file named after the lower-case fleet name. The next check makes sure
    // that the profile's own file was not written, as that would repair other computers on it.
    EXPECT_TRUE(std::filesystem::exists(world.stateDirectory() / (repaired + ".json")));
    EXPECT_FALSE(std::filesystem::exists(world.stateDirectory() / "broken-servicing.json"));
    EXPECT_EQ(storeState(repaired), "healthy");
    EXPECT_EQ(storeState(other), "repairable");
    // The profile's own machine must stay broken too, not just its neighbour in the fleet.
    EXPECT_EQ(storeState("servicing-pc"), "repairable");
    const ProcessResult standIn =
        runSimulator({"--standin-machine", repaired}, world.environment());
    ASSERT_EQ(standIn.exitCode, 0) << standIn.err;
    EXPECT_EQ(Json::parse(standIn.out)["model"]["componentStore"]["state"], "healthy");

    // With a name, reset removes the state of that computer only, and the next scan finds the
    // original damage again.
    const ProcessResult reset = runSimulator({"--reset", typed}, world.environment());
    EXPECT_EQ(reset.exitCode, 0) << reset.err;
    EXPECT_FALSE(std::filesystem::exists(world.stateDirectory() / (repaired + ".json")));
    EXPECT_EQ(storeState(repaired), "repairable");

    // Resetting everything reaches the fleet's state too.
    world.remediate("remediations/restoreComponentStore.ps1", other, false);
    EXPECT_EQ(storeState(other), "healthy");
    // Without a name, reset clears all saved state. The other computer was repaired just before,
    // so there is something for it to clear.
    ASSERT_EQ(runSimulator({"--reset"}, world.environment()).exitCode, 0);
    EXPECT_EQ(storeState(other), "repairable");
}
