/*
 * Checks what a module registry accepts, how it orders its modules and what it hands to a run. The
 * helpers make a minimal valid module, which each test then spoils or extends, and turn a refused
 * registration into its message. The registry is passed by reference, so whatever a failed
 * registration left behind would still be there for the next one.
 */
#include "pipeline/ModuleRegistry.h"
#include "pipeline/AnalysisError.h"

#include <gtest/gtest.h>

using namespace telvora::pipeline;

namespace {

DiagnosticModule moduleNamed(const std::string& id) {
    DiagnosticModule m;
    m.id = id;
    m.name = "Extra";
    m.version = "1.0.0";
    return m;
}

// The rule function is null because these tests register and list rules but do not run them.
CorrelationRule ruleNamed(const std::string& id) {
    return {id, id, "", {}, nullptr};
}

std::string registerError(ModuleRegistry& registry, DiagnosticModule module) {
    try {
        registry.registerModule(std::move(module));
    } catch (const AnalysisError& error) {
        return error.what();
    }
    return "";
}

} // namespace

TEST(ModuleRegistry, DefaultRegistryHoldsModuleWindows) {
    auto registry = createDefaultModuleRegistry();
    const DiagnosticModule* windows = registry.get("windows");
    ASSERT_TRUE(windows);
    EXPECT_EQ(windows->name, "Windows Diagnostics");
    EXPECT_EQ(windows->version, "1.0.0");
    ASSERT_EQ(windows->collectors.size(), 17u);
    EXPECT_EQ(windows->collectors[9].id, "windows.boot-logon");
    EXPECT_EQ(windows->collectors[9].name, "Boot / Logon Performance");
    EXPECT_EQ(registry.enabled().size(), 1u);
}

// All cases go through one registry that already holds the windows module. Most reuse the id
// "extra", which works only because a refused module is not kept; the check after the loop
// confirms that windows is still alone.
TEST(ModuleRegistry, ValidatesInTheDocumentedOrderAndStaysUnchangedOnFailure) {
    auto registry = createDefaultModuleRegistry();
    struct Case {
        DiagnosticModule module;
        std::string message;
    };
    DiagnosticModule blankId = moduleNamed("  ");
    DiagnosticModule blankName = moduleNamed("extra");
    blankName.name = " ";
    DiagnosticModule blankVersion = moduleNamed("extra");
    blankVersion.version = "";
    DiagnosticModule blankCollector = moduleNamed("extra");
    blankCollector.collectors.push_back({" ", "x", "system"});
    DiagnosticModule duplicateCollector = moduleNamed("extra");
    // Identifiers are compared after trimming: " windows.system " collides with the collector of
    // the windows module, and the message shows the trimmed form.
    duplicateCollector.collectors.push_back({" windows.system ", "x", "system"});
    DiagnosticModule repeatedRule = moduleNamed("extra");
    // The clash is inside a single module: "rule.x " trims to "rule.x", so a module is checked
    // against itself as well.
    repeatedRule.correlationRules = {ruleNamed("rule.x"), ruleNamed("rule.x ")};
    DiagnosticModule blankRemediation = moduleNamed("extra");
    blankRemediation.remediationDefinitions.push_back({});
    const Case cases[] = {
        {blankId, "Telvora modules require a non-empty id."},
        {blankName, "Telvora module extra requires a name."},
        {blankVersion, "Telvora module extra requires a version."},
        {moduleNamed("windows"), "Duplicate Telvora module: windows."},
        {blankCollector, "Telvora collector identifiers cannot be empty."},
        {duplicateCollector, "Duplicate Telvora collector: windows.system."},
        {repeatedRule, "Duplicate Telvora correlation rule: rule.x."},
        {blankRemediation, "Telvora remediation definition identifiers cannot be empty."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(registerError(registry, c.module), c.message);
    ASSERT_EQ(registry.list().size(), 1u);
    EXPECT_EQ(registry.list()[0]->id, "windows");
}

TEST(ModuleRegistry, ListsByCollatedIdAndBuildsContributionsInTheGivenOrder) {
    ModuleRegistry registry;
    DiagnosticModule b = moduleNamed("B-module");
    b.correlationRules = {ruleNamed("rule.b")};
    DiagnosticModule a = moduleNamed("a-module");
    a.correlationRules = {ruleNamed("rule.a")};
    a.enabledByDefault = false;
    registry.registerModule(b);
    registry.registerModule(a);
    auto listed = registry.list();
    ASSERT_EQ(listed.size(), 2u);
    // Plain byte order would put "B-module" first, as capitals precede small letters in ASCII; the
    // collated order ignores that.
    EXPECT_EQ(listed[0]->id, "a-module");
    EXPECT_EQ(registry.enabled().size(), 1u);

    // A list of ids decides both choice and order: "rule.b" comes first as its module is named
    // first, and a-module takes part although it is not enabled by default.
    auto chosen =
        registry.buildRuntimeContributions(std::vector<std::string>{"B-module", "a-module"});
    ASSERT_EQ(chosen.correlationRules.size(), 2u);
    EXPECT_EQ(chosen.correlationRules[0].id, "rule.b");
    // An empty list means no modules, while no list at all gives the one enabled by default.
    EXPECT_TRUE(registry.buildRuntimeContributions(std::vector<std::string>{}).modules.empty());
    EXPECT_EQ(registry.buildRuntimeContributions().modules.size(), 1u);
    try {
        registry.buildRuntimeContributions(std::vector<std::string>{"nope"});
        // Reached only when the unknown id was accepted, so a missing exception fails the test.
        FAIL();
    } catch (const AnalysisError& error) {
        EXPECT_STREQ(error.what(), "Unknown Telvora module: nope.");
    }
}
