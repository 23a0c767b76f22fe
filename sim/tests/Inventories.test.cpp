/*
 * Runs the simulator's inventory scripts and single collectors as processes through SimWorld and
 * checks the JSON they print. For each reachable profile the applications, services and drivers
 * are fetched and checked entry by entry, and the driver list is then compared with what a scan of
 * the same profile reports. The other tests cover the spread of driver assessments on one profile,
 * the failure of an offline machine, and the on-demand analyses with their expected states. Two of
 * the helpers check the fields that the three documents share and strip the one that changes
 * between runs.
 */
#include "SimProcess.h"

#include <gtest/gtest.h>

#include <set>

using namespace telvora::sim::testing;

namespace {

// The type is tested first because get<std::string>() throws on a number or null, and a wrong type
// should fail the expectation instead of ending the test with an exception.
bool oneOf(const Json& value, const std::set<std::string>& allowed) {
    return value.is_string() && allowed.count(value.get<std::string>()) != 0;
}

void expectHead(const Json& document, const char* list) {
    EXPECT_EQ(document["schemaVersion"], "1.0");
    EXPECT_TRUE(document["computerName"].is_string());
    EXPECT_FALSE(document["collectedAt"].get<std::string>().empty());
    // A fatal assertion returns from this helper only; the calling test carries on with its next
    // statement.
    ASSERT_TRUE(document[list].is_array());
}

// The parameter is taken by value, so the erase works on a copy and the caller's inventory stays
// complete.
Json withoutTimes(Json document) {
    document.erase("collectedAt");
    return document;
}

} // namespace

TEST(Inventories, EveryReachableProfileHasFullWellFormedInventories) {
    SimWorld world;
    for (const std::string& profile : shippedProfiles()) {
        if (profile == "unreachable") continue;
        SCOPED_TRACE(profile);
        const Json applications = world.inventory("collectors/applications.ps1", profile);
        expectHead(applications, "applications");
        EXPECT_GE(applications["applications"].size(), 140u);
        std::set<std::string> ids;
        for (const auto& entry : applications["applications"]) {
            EXPECT_TRUE(entry["id"].is_string() && entry["name"].is_string());
            // insert() reports false in its second member when the id is already in the set, so a
            // duplicate fails here and is printed.
            EXPECT_TRUE(ids.insert(entry["id"].get<std::string>()).second) << entry["id"];
            EXPECT_TRUE(oneOf(entry["architecture"], {"x64", "x86"}));
            EXPECT_TRUE(oneOf(entry["scope"], {"machine", "user"}));
            // Both sides are booleans, so the rule holds in both directions: a user entry must
            // carry a userSid and a machine entry must not.
            EXPECT_EQ(entry["scope"] == "user", entry.contains("userSid"));
            // Only the length is checked, not that the eight characters form a date.
            EXPECT_EQ(entry["installDate"].get<std::string>().size(), 8u);
        }

        const Json services = world.inventory("collectors/services-inventory.ps1", profile);
        expectHead(services, "services");
        EXPECT_GE(services["services"].size(), 120u);
        std::set<std::string> names;
        int critical = 0;
        for (const auto& entry : services["services"]) {
            EXPECT_TRUE(entry["name"].is_string() && entry["displayName"].is_string());
            EXPECT_TRUE(names.insert(entry["name"].get<std::string>()).second) << entry["name"];
            EXPECT_TRUE(oneOf(entry["state"], {"Running", "Stopped", "Paused"}));
            EXPECT_TRUE(oneOf(entry["startMode"], {"Auto", "Manual", "Disabled"}));
            EXPECT_TRUE(entry["delayedAutoStart"].is_boolean());
            // This ties the two fields both ways: a running service needs a process id above zero,
            // and a stopped or paused one must not have such an id.
            EXPECT_EQ(entry["processId"].get<long long>() > 0, entry["state"] == "Running");
            EXPECT_TRUE(entry["requiredServices"].is_array() &&
                        entry["dependentServices"].is_array());
            critical += entry["isTelvoraCritical"].get<bool>() ? 1 : 0;
        }
        EXPECT_GE(critical, 10);

        const Json drivers = world.inventory("collectors/drivers-inventory.ps1", profile);
        expectHead(drivers, "drivers");
        EXPECT_GE(drivers["drivers"].size(), 120u);
        int deviceErrors = 0;
        for (const auto& entry : drivers["drivers"]) {
            EXPECT_TRUE(entry["id"].is_string() && entry["deviceName"].is_string());
            EXPECT_TRUE(oneOf(entry["assessment"],
                              {"healthy", "deviceError", "unsignedReview", "disabled"}));
            EXPECT_TRUE(entry["configManagerErrorCode"].is_number_integer());
            EXPECT_TRUE(entry["hardwareIds"].is_array());
            // Only deviceError counts towards the scan's problemCount below; unsignedReview and
            // disabled entries are left out of the total.
            deviceErrors += entry["assessment"] == "deviceError" ? 1 : 0;
        }
        // The explorer and the scan describe the same devices.
        const Json problems = signalById(world.scan(profile), "devices.problemDevices")["rawData"];
        EXPECT_EQ(problems["problemCount"], deviceErrors);
        // Each entry of the inventory counts as a present device, whatever its assessment.
        EXPECT_EQ(problems["presentDeviceCount"], drivers["drivers"].size());

        // Same machine, same inventory: only the collection time moves.
        EXPECT_EQ(withoutTimes(applications),
                  withoutTimes(world.inventory("collectors/applications.ps1", profile)));
    }
}

TEST(Inventories, ProblemDevicesCarryEveryAssessment) {
    SimWorld world;
    const Json drivers = world.inventory("collectors/drivers-inventory.ps1", "slow-pc");
    // The set drops repeats, so the comparison below asks for each of the four assessments at
    // least once and allows no fifth value.
    std::set<std::string> assessments;
    for (const auto& entry : drivers["drivers"])
        assessments.insert(entry["assessment"]);
    EXPECT_EQ(assessments,
              (std::set<std::string>{"healthy", "deviceError", "unsignedReview", "disabled"}));
}

TEST(Inventories, UnreachableMachineFailsTheCollector) {
    SimWorld world;
    for (const char* script : {"collectors/applications.ps1", "collectors/services-inventory.ps1",
                               "collectors/drivers-inventory.ps1"}) {
        const ProcessResult result = world.run(script, {"-TargetComputerName", "offline-pc"});
        EXPECT_EQ(result.exitCode, 1) << script;
        EXPECT_NE(result.err.find("offline-pc"), std::string::npos) << result.err;
        // A failed collector must leave standard output empty, so that its reader never mistakes
        // part of a document for an inventory.
        EXPECT_TRUE(result.out.empty());
    }
}

TEST(SingleCollector, DeepAnalysesReportTheMachine) {
    SimWorld world;
    struct Case {
        std::string collector;
        std::string target;
        std::string id;
        std::string state;
    };
    const std::vector<Case> cases = {
        {"dism-scan-health", "localhost", "componentStore.dism.scanHealth", "healthy"},
        {"dism-scan-health", "servicing-pc", "componentStore.dism.scanHealth", "repairable"},
        {"sfc-verify-only", "healthy-pc", "system.sfc.verifyOnly", "healthy"},
        {"sfc-verify-only", "servicing-pc", "system.sfc.verifyOnly", "integrityViolations"},
        {"sfc-verify-only", "offline-pc", "system.sfc.verifyOnly", "executionFailed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.collector + " " + c.target);
        const ProcessResult result =
            world.run("runners/run-single-collector.ps1",
                      {"-Collector", c.collector, "-TargetComputerName", c.target});
        // An unreachable target still exits with 0 here. The offline-pc case reports its failure
        // inside the signal, as the state executionFailed, while the inventory scripts exit with
        // 1.
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const Json signal = Json::parse(result.out);
        EXPECT_EQ(signal["id"], c.id);
        EXPECT_FALSE(signal["collectedAt"].get<std::string>().empty());
        EXPECT_EQ(signal["rawData"]["state"], c.state);
        EXPECT_TRUE(signal["rawData"]["exitCode"].is_number());
    }
    // A collector name that is not known fails the run itself, and the message must repeat the
    // name.
    const ProcessResult unknown =
        world.run("runners/run-single-collector.ps1",
                  {"-Collector", "chkdsk", "-TargetComputerName", "localhost"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.err.find("chkdsk"), std::string::npos);
}
