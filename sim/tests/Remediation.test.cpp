/*
 * Runs the remediation scripts against simulated machines and checks both the result documents and
 * what later scans measure. Previews must leave a machine as it was, while executed repairs must
 * show up in the next scan with the same figures that the repair reported. Repairs last from one
 * process to the next within a SimWorld, so the order of calls inside a test matters, and the
 * reset test undoes them first for one machine and then for all. The helpers pick a signal's raw
 * data or a named check out of a document.
 */
#include "SimProcess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace telvora::sim::testing;

namespace {

// A signal without rawData yields an empty object, so a field looked up in the returned value
// reads as null.
Json rawData(const Json& payload, const std::string& id) {
    return signalById(payload, id).value("rawData", Json::object());
}

// The result is null when no check has this id, so comparing a field of the returned value with
// expected text fails the expectation.
Json check(const Json& result, const std::string& id) {
    for (const auto& entry : result["validation"]["checks"])
        if (entry["id"] == id) return entry;
    return Json();
}

void expectResultDocument(const Json& result, const std::string& remediationId,
                          const std::string& mode) {
    // The required fields are read from the contract, so a field added there is checked here
    // without a change to the test.
    const Json contract = contractFile("progress.json");
    for (const auto& field : contract["remediationResult"]["required"])
        EXPECT_TRUE(result.contains(field.get<std::string>())) << field;
    EXPECT_EQ(result["schemaVersion"], "1.0");
    EXPECT_EQ(result["remediationId"], remediationId);
    EXPECT_EQ(result["mode"], mode);
    EXPECT_FALSE(result["executionId"].get<std::string>().empty());
    EXPECT_TRUE(result["validation"]["passed"].is_boolean());
    for (const auto& entry : result["validation"]["checks"]) {
        EXPECT_TRUE(entry["id"].is_string() && entry["label"].is_string());
        EXPECT_TRUE(entry["passed"].is_boolean());
    }
}

} // namespace

TEST(Remediation, PreviewsChangeNothing) {
    SimWorld world;
    // Each script is paired with the remediation id it must report. The id does not follow from
    // the file name: repairSystemFiles.ps1 reports servicing.sfcScannow.
    const std::vector<std::pair<std::string, std::string>> previews = {
        {"remediations/cleanupTemporaryFiles.ps1", "storage.cleanupTemporaryFiles"},
        {"remediations/repairSystemFiles.ps1", "servicing.sfcScannow"},
        {"remediations/resetWindowsUpdateComponents.ps1", "windowsUpdate.resetComponents"},
        {"remediations/restoreComponentStore.ps1", "componentStore.restoreHealth"},
        {"remediations/restoreCriticalServices.ps1", "services.restoreCriticalDefaults"},
    };
    for (const std::string target : {"servicing-pc", "lowdisk-pc", "security-pc"}) {
        // One scan is taken before the whole group of previews and one after it, so a change made
        // by any of them shows, though not which preview made it.
        const Json before = world.scan(target);
        for (const auto& [script, id] : previews) {
            SCOPED_TRACE(target + " " + script);
            const Json result = world.remediate(script, target, true);
            expectResultDocument(result, id, "dry_run");
            EXPECT_EQ(result["status"], "preview_ready");
            EXPECT_EQ(result["changedItemCount"], 0);
            // A preview has nothing to measure afterwards, so its checks must not carry an "after"
            // value.
            for (const auto& entry : result["validation"]["checks"])
                EXPECT_FALSE(entry.contains("after")) << entry["id"];
        }
        const Json after = world.scan(target);
        // Both lists are indexed with the same i below, so their lengths must match first.
        ASSERT_EQ(before["signals"].size(), after["signals"].size());
        for (std::size_t i = 0; i < before["signals"].size(); ++i) {
            const std::string id = before["signals"][i]["id"].get<std::string>();
            // Only the readings move with the clock; what was measured must be identical.
            if (id == "system.information" || id == "system.uptime") continue;
            EXPECT_EQ(before["signals"][i]["status"], after["signals"][i]["status"]) << id;
        }
        // A status can stay the same while some space is freed, so the raw figures of the system
        // drive are compared as well.
        EXPECT_EQ(rawData(before, "storage.systemDrive.freeSpace"),
                  rawData(after, "storage.systemDrive.freeSpace"));
    }
    // The scans could agree even if a state file had been written, so the state directory is
    // checked directly.
    EXPECT_FALSE(std::filesystem::exists(world.stateDirectory() / "broken-servicing.json"));
}

// The steps share one SimWorld and build on each other. On servicing-pc the system file repair
// must run once before the component store is restored, where it fails, and once after it, where
// it succeeds.
TEST(Remediation, RepairsShowInTheNextScanWithHonestBeforeAndAfter) {
    SimWorld world;
    const std::string progressFile = (world.root() / "progress.json").string();
    // This is set before the first repair so that the cleanup run writes its steps to the file
    // that is read back below.
    world.environment()["TELVORA_REMEDIATION_PROGRESS_FILE"] = progressFile;

    // Cleaning temporary files frees what they used; the next scan measures the same figure.
    Json before = world.scan("lowdisk-pc");
    Json result = world.remediate("remediations/cleanupTemporaryFiles.ps1", "lowdisk-pc", false);
    expectResultDocument(result, "storage.cleanupTemporaryFiles", "execute");
    EXPECT_EQ(result["status"], "succeeded");
    EXPECT_TRUE(result["validation"]["passed"].get<bool>());
    // The bound is 19 GiB, or 20,401,094,656 bytes. The LL suffix makes the product 64 bits wide;
    // as a plain 32-bit int it would overflow.
    EXPECT_GT(result["reclaimedBytes"].get<long long>(), 19LL * 1024 * 1024 * 1024);
    Json after = world.scan("lowdisk-pc");
    const Json freeCheck = check(result, "systemDriveFreeSpaceGb");
    // The repair's own before and after figures must equal those of the scans taken on either side
    // of it, so the result cannot claim a gain that was not measured.
    EXPECT_EQ(freeCheck["before"], rawData(before, "storage.systemDrive.freeSpace")["freeSpaceGb"]);
    EXPECT_EQ(freeCheck["after"], rawData(after, "storage.systemDrive.freeSpace")["freeSpaceGb"]);
    EXPECT_GT(rawData(after, "storage.systemDrive.freeSpace")["freeSpacePercent"].get<double>(),
              10.0);
    EXPECT_LT(rawData(before, "storage.systemDrive.freeSpace")["freeSpacePercent"].get<double>(),
              5.0);
    // The update cache is not the cleanup's business.
    EXPECT_EQ(rawData(after, "windowsUpdate.softwareDistribution")["totalSizeMb"], 7270);

    // The progress file held the run's steps: the last one is what remains.
    std::ifstream progressIn(progressFile);
    std::stringstream progressText;
    progressText << progressIn.rdbuf();
    // The file is parsed before the next repair starts, because that one runs with the same
    // progress variable set.
    const Json progress = Json::parse(progressText.str());
    EXPECT_TRUE(progress["phase"].is_string() && progress["message"].is_string());
    EXPECT_GE(progress["percent"].get<int>(), 0);
    EXPECT_LE(progress["percent"].get<int>(), 100);
    // The two may be equal, since the last step is the one left in the file.
    EXPECT_LE(progress["stepIndex"].get<int>(), progress["stepTotal"].get<int>());

    result = world.remediate("remediations/resetWindowsUpdateComponents.ps1", "lowdisk-pc", false);
    EXPECT_EQ(result["status"], "succeeded");
    // The reset starts from the 7270 MB that the cleanup left alone, and the scan after it must
    // find 42 MB.
    EXPECT_EQ(check(result, "softwareDistributionSizeMb")["before"], 7270);
    after = world.scan("lowdisk-pc");
    EXPECT_EQ(rawData(after, "windowsUpdate.softwareDistribution")["totalSizeMb"], 42);
    EXPECT_EQ(signalById(after, "windowsUpdate.softwareDistribution")["status"], "ok");

    // System files cannot be repaired from a damaged component store: said so, nothing changes.
    result = world.remediate("remediations/repairSystemFiles.ps1", "servicing-pc", false);
    // A repair that ran but did not reach its goal still returns a full document: the status is
    // validation_failed and the check keeps the violations in its "after" value.
    EXPECT_EQ(result["status"], "validation_failed");
    EXPECT_FALSE(result["validation"]["passed"].get<bool>());
    EXPECT_EQ(check(result, "sfcIntegrity")["after"], "Integrity violations");

    result = world.remediate("remediations/restoreComponentStore.ps1", "servicing-pc", false);
    EXPECT_EQ(result["status"], "succeeded");
    EXPECT_EQ(check(result, "componentStoreState")["before"], "repairable");
    EXPECT_EQ(check(result, "componentStoreState")["after"], "healthy");
    // One repair has to show in several signals: the store's health, the DISM check and the recent
    // servicing errors must agree in the same scan.
    after = world.scan("servicing-pc");
    EXPECT_EQ(rawData(after, "componentStore.health")["state"], "healthy");
    EXPECT_EQ(rawData(after, "componentStore.dism.checkHealth")["state"], "healthy");
    EXPECT_NE(rawData(after, "servicing.cbs.recentErrors")["state"], "recentFailures");

    // This is the same call that failed above. The component store was restored in between, and
    // that is what lets it succeed now.
    result = world.remediate("remediations/repairSystemFiles.ps1", "servicing-pc", false);
    EXPECT_EQ(result["status"], "succeeded");
    EXPECT_EQ(result["changedItemCount"], 3);
    // The outcome is confirmed by a separate run of the sfc-verify-only collector and not by the
    // repair's own document.
    const ProcessResult sfc =
        world.run("runners/run-single-collector.ps1",
                  {"-Collector", "sfc-verify-only", "-TargetComputerName", "servicing-pc"});
    EXPECT_EQ(Json::parse(sfc.out)["rawData"]["state"], "healthy");

    before = world.scan("security-pc");
    // The starting state is checked too, so that finding the service enabled after the repair
    // proves a change.
    EXPECT_TRUE(rawData(before, "windowsUpdate.service.bits")["disabled"].get<bool>());
    result = world.remediate("remediations/restoreCriticalServices.ps1", "security-pc", false);
    EXPECT_EQ(result["status"], "succeeded");
    // The service goes back to Manual and not to Auto, so the repair restores its default start
    // mode and does more than switch it on.
    EXPECT_EQ(check(result, "service.BITS.startMode")["before"], "Disabled");
    EXPECT_EQ(check(result, "service.BITS.startMode")["after"], "Manual");
    after = world.scan("security-pc");
    EXPECT_FALSE(rawData(after, "windowsUpdate.service.bits")["disabled"].get<bool>());
    EXPECT_EQ(rawData(after, "services.critical.status")["problemCount"], 0);
    // Defender is never touched by the service repair.
    EXPECT_EQ(rawData(after, "security.defender.status")["enabled"], false);
    // The inventory comes from another script than the scan, so the repaired start mode has to be
    // visible there as well.
    const Json services = world.inventory("collectors/services-inventory.ps1", "security-pc");
    for (const auto& service : services["services"]) {
        if (service["name"] == "BITS") {
            EXPECT_EQ(service["startMode"], "Manual");
        }
    }
}

// Two machines are repaired so that a reset of one can be told apart from a reset of all.
TEST(Remediation, ResetRestoresTheProfile) {
    SimWorld world;
    world.remediate("remediations/cleanupTemporaryFiles.ps1", "lowdisk-pc", false);
    world.remediate("remediations/restoreCriticalServices.ps1", "security-pc", false);
    const double repaired =
        rawData(world.scan("lowdisk-pc"), "storage.systemDrive.freeSpace")["freeSpaceGb"];

    // The repair was made under the name lowdisk-pc, so the upper-case spelling shows that a reset
    // ignores case.
    ProcessResult reset = runSimulator({"--reset", "LOWDISK-PC"}, world.environment());
    EXPECT_EQ(reset.exitCode, 0) << reset.err;
    const double restored =
        rawData(world.scan("lowdisk-pc"), "storage.systemDrive.freeSpace")["freeSpaceGb"];
    EXPECT_LT(restored, repaired);
    // The number 9.8 in the JSON text parses to the same double as this literal, so an exact
    // comparison holds.
    EXPECT_EQ(restored, 9.8);
    // The other machine keeps its repair until everything is reset.
    EXPECT_FALSE(
        rawData(world.scan("security-pc"), "windowsUpdate.service.bits")["disabled"].get<bool>());
    // Without a machine name the reset covers the repairs that are left, and security-pc returns
    // to its disabled service.
    reset = runSimulator({"--reset"}, world.environment());
    EXPECT_EQ(reset.exitCode, 0) << reset.err;
    EXPECT_TRUE(
        rawData(world.scan("security-pc"), "windowsUpdate.service.bits")["disabled"].get<bool>());
}

TEST(Remediation, UnreachableOrUnknownScriptsFail) {
    SimWorld world;
    ProcessResult result =
        world.run("remediations/cleanupTemporaryFiles.ps1", {"-TargetComputerName", "offline-pc"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("could not be reached"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty());

    // The target can be reached this time, so the failure comes from the script and not from the
    // machine.
    result = world.run("diagnostics/defender.ps1", {"-TargetComputerName", "localhost"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_FALSE(result.err.empty());
}
