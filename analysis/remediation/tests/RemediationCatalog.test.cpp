/*
 * Pins the Windows remediation catalog from two sides: as gathered through the default module
 * registry, and as returned directly by the remediation namespace. One test checks order and
 * shared properties across the whole catalog, the other compares one definition's complete JSON
 * and spot-checks a second. Both depend on position, so reordering the catalog breaks them even
 * when no definition changes.
 */
#include "model/RecordJson.h"
#include "pipeline/ModuleRegistry.h"
#include "remediation/WindowsRemediationDefinitions.h"
#include "json/JsonWrite.h"

#include <gtest/gtest.h>

using namespace telvora;

// Each definition is reduced to its id and one joined string, and the whole list is compared at
// the end, so a missing, extra or moved entry fails just as a changed value does.
TEST(RemediationCatalog, ModuleWindowsCarriesTheSevenDefinitionsInOrder) {
    auto registry = pipeline::createDefaultModuleRegistry();
    auto contributions = registry.buildRuntimeContributions();
    std::vector<std::pair<std::string, std::string>> seen;
    for (const auto& d : contributions.remediationDefinitions) {
        seen.emplace_back(d.id, d.availability + " " + d.category + " " + d.risk + " " +
                                    d.estimatedDuration);
        // These flags are the same for all seven definitions, so they are checked here and left
        // out of the joined string. The streamed id tells which definition failed.
        EXPECT_FALSE(d.rebootRequired) << d.id;
        EXPECT_TRUE(d.requiresAdministrator) << d.id;
        EXPECT_TRUE(d.supportsDryRun) << d.id;
        EXPECT_FALSE(d.title.empty() || d.description.empty() || d.changes.empty() ||
                     d.validationSteps.empty())
            << d.id;
    }
    EXPECT_EQ(seen,
              (std::vector<std::pair<std::string, std::string>>{
                  {"servicing.sfcScannow", "available system medium 10–30 minutes"},
                  {"componentStore.restoreHealth", "available system medium 10–30 minutes"},
                  {"windowsUpdate.resetComponents", "available windowsUpdate medium 5–15 minutes"},
                  {"network.renewIpConfiguration", "planned network low 1–3 minutes"},
                  {"security.enableDefenderProtection", "planned security medium 3–8 minutes"},
                  {"services.restoreCriticalDefaults", "available services medium 3–10 minutes"},
                  {"storage.cleanupTemporaryFiles", "available storage low 3–5 minutes"},
              }));
}

TEST(RemediationCatalog, ADefinitionIsWrittenWithEveryFieldInOrder) {
    auto definitions = remediation::windowsRemediationDefinitions();
    // ASSERT stops the test here, because indexes 5 and 6 below would read past the end of a
    // shorter list.
    ASSERT_EQ(definitions.size(), 7u);
    // The JSON is compared as text, so key order counts as much as the values. The adjacent
    // literals join with nothing between them.
    EXPECT_EQ(
        json::write(model::toJson(definitions[6])),
        R"({"id":"storage.cleanupTemporaryFiles","title":"Clean safe temporary files",)"
        R"("description":"Removes approved temporary files and rechecks system-drive free space.",)"
        R"("category":"storage","availability":"available","risk":"low",)"
        R"("estimatedDuration":"3–5 minutes","rebootRequired":false,)"
        R"("requiresAdministrator":true,"supportsDryRun":true,)"
        R"("changes":["Remove approved Windows and user temporary files.",)"
        R"("Leave Windows Update working data untouched; update cache reset is a separate )"
        R"(remediation."],)"
        R"("validationSteps":["Recalculate system-drive free space.",)"
        R"("Confirm Windows Update services remain healthy.","Run a new Telvora scan."]})");
    // Index 5 is services.restoreCriticalDefaults, the sixth entry in the order listed above.
    EXPECT_EQ(definitions[5].description,
              "Restores only Telvora-approved Windows service defaults for supported disabled "
              "services. Arbitrary services and Defender policy are never changed.");
    EXPECT_EQ(definitions[5].changes[0],
              "Restore approved startup modes only for Telvora's strict service allow-list.");
}
