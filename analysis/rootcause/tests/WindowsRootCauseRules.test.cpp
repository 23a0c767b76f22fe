/*
 * Checks the Windows correlation rules one at a time, without running the engine: a rule is looked
 * up by id and its match is called on a hand-built source and target. The builders set severity,
 * confidence, category and tags, and a table of cases gives the relationship and confidence
 * expected, or no match. The source and target filters are checked beside the match, since a
 * filter stricter than its match would silently hide valid pairs. Further tests cover the order
 * and priorities of the rules, the normalising of tags and the evidence a match collects.
 */
#include "rootcause/WindowsRootCauseRules.h"
#include "rootcause/engine/RuleFilters.h"
#include "rootcause/tests/DiagnosisFixtures.h"

#include <gtest/gtest.h>

namespace telvora::rootcause {
namespace {

using testing::diagnosis;
using testing::withCategory;
using testing::withSignals;
using testing::withTags;

// The rule list is static, so it is built once and the returned references stay valid across
// tests. An unknown id throws rather than returning some other rule.
const RootCauseRule& ruleById(const std::string& id) {
    static const std::vector<RootCauseRule> rules = windowsRootCauseRules();
    for (const auto& rule : rules)
        if (rule.id == id) return rule;
    throw std::logic_error("no rule " + id);
}

// Every finding gets the same id, so the source and target of a case share it. That works here
// because the match is called directly and no graph is built from the pair.
model::Diagnosis finding(std::string severity, double confidence, std::string category,
                         std::vector<std::string> tags) {
    return withTags(withCategory(diagnosis("diagnosis.x", std::move(severity), confidence),
                                 std::move(category)),
                    std::move(tags));
}

// The update failure the rules explain, with extra tags.
model::Diagnosis updateFailure(double confidence, std::vector<std::string> extraTags = {},
                               std::string severity = "high") {
    // These two tags alone place the failure in no family. Rule 5 needs the storage tag and rule 7
    // the servicing tag, which callers pass as extras.
    std::vector<std::string> tags = {"windows-update", "windows-update-failure"};
    tags.insert(tags.end(), extraTags.begin(), extraTags.end());
    return finding(std::move(severity), confidence, "windowsUpdate", std::move(tags));
}

// Rule 3 needs the dism tag: corruption tagged without it does not match.
const std::vector<std::string> kDismCorruption = {"dism", "component-store",
                                                  "component-store-corruption"};

struct Expected {
    std::string relationship;
    double confidence;
};

// An empty expectation means that the rule must refuse the pair.
struct Case {
    const char* name;
    std::string ruleId;
    model::Diagnosis source;
    model::Diagnosis target;
    std::optional<Expected> expected;
};

// Declared in module order. The number that opens a case name is the rule's position in this list,
// from 1 for kBlocks to 10 for kUpgrade.
const char* const kBlocks = "root-cause.component-store.blocks-windows-update";
const char* const kManifests = "root-cause.component-store.manifests-as-servicing-failure";
const char* const kDism = "root-cause.windows-update.dism-corruption-causes-update";
const char* const kDependency = "root-cause.windows-update.disabled-dependency-blocks-update";
const char* const kStorage = "root-cause.windows-update.low-storage-blocks-update";
const char* const kCbs = "root-cause.windows-update.cbs-servicing-failure-contributes-to-update";
const char* const kSfc =
    "root-cause.windows-update.system-file-corruption-contributes-to-servicing";
const char* const kReboot = "root-cause.windows-update.pending-reboot-contributes-to-failures";
const char* const kCache = "root-cause.windows-update.large-cache-contributes-to-failures";
const char* const kUpgrade = "root-cause.upgrade.component-store-causes-servicing-failure";

TEST(WindowsRootCauseRules, ModuleOrderAndPriorities) {
    std::vector<std::pair<std::string, double>> table;
    for (const auto& rule : windowsRootCauseRules())
        table.emplace_back(rule.id, rule.priority);
    // Compared as a whole, so a rule added, removed or moved fails the test. The order is the
    // module's own and does not follow priority: 250 stands third.
    const std::vector<std::pair<std::string, double>> expected = {
        {kBlocks, 200}, {kManifests, 190}, {kDism, 250},   {kDependency, 220}, {kStorage, 235},
        {kCbs, 205},    {kSfc, 195},       {kReboot, 180}, {kCache, 150},      {kUpgrade, 245},
    };
    EXPECT_EQ(table, expected);
    EXPECT_EQ(ruleById(kStorage).name, "Low system-drive space blocks Windows Update");
    EXPECT_EQ(ruleById(kUpgrade).description,
              "Links confirmed Component Store corruption to Panther servicing failures during "
              "Windows upgrade.");
}

TEST(WindowsRootCauseRules, MatchConditionsAndConfidences) {
    const auto dismCritical = finding("critical", 99, "windowsUpdate", kDismCorruption);
    // Differs from the next finding only in its two component store tags. Against the same update
    // failure they turn rule 6 from contributes_to at 86 into causes at 94.
    const auto cbsCorrupt = finding("high", 92, "windowsUpdate",
                                    {"cbs", "cbs-recent-failure", "servicing-failure",
                                     "component-store", "component-store-corruption"});
    const auto cbsPlain =
        finding("high", 92, "windowsUpdate", {"cbs", "cbs-recent-failure", "servicing-failure"});
    // Rule 7 steps at 95: a source at 95 gives 92, one at 94 gives 86.
    const auto sfc = [](double c) {
        return finding("high", c, "system", {"sfc", "system-file-corruption"});
    };
    // Rule 8 depends on the target: 92 for a high one at 92, 88 when it is medium, 82 when its
    // confidence is 84.
    const auto reboot = finding("medium", 96, "windowsUpdate", {"pending-reboot"});
    // Rule 9 accepts a medium cache (82) or a low one (76) and refuses both none and critical.
    const auto cache = [](std::string severity, double c) {
        return finding(std::move(severity), c, "windowsUpdate",
                       {"software-distribution", "update-cache"});
    };
    // Severity alone changes rule 5 here: 98 when high, 94 when medium.
    const auto lowDisk = [](std::string severity) {
        return finding(std::move(severity), 95, "storage", {"low-system-drive-space"});
    };
    // Rule 4 gives 98 when both ends reach 90; a target at 89 drops it to 96.
    const auto dependency = [](double c) {
        return finding("high", c, "services", {"windows-update-dependency", "service-disabled"});
    };
    // Rule 10 steps at 90 on this end: 97 at 90, 92 at 89, with the source at 95 both times.
    const auto panther = [](double c) {
        return finding("high", c, "upgrade", {"upgrade-failure", "upgrade-servicing-failure"});
    };
    // Medium by default, so for rule 2 the servicing-failure tag makes the difference: sfc alone
    // is refused.
    const auto servicing = [](std::vector<std::string> tags, std::string severity = "medium") {
        return finding(std::move(severity), 80, "system", std::move(tags));
    };

    // Rule 1 starts from 82, which a high source at 80 with only the store tag gets unchanged. In
    // the other matches the critical DISM source adds 5, a repeated-failure or critical tag on the
    // target adds 4, and a target at 90 or 95 instead of 80 adds 3. So the first case is 82 + 5 +
    // 4 + 3 = 94, the second 82 + 5 + 4 = 91, and the broad target 82 + 5 + 3 = 90.
    const std::vector<Case> cases = {
        {"1: all bonuses", kBlocks, dismCritical,
         updateFailure(95, {"windows-update-repeated-failure"}), Expected{"blocks", 94}},
        {"1: critical tag adds 4", kBlocks, dismCritical,
         updateFailure(80, {"windows-update-critical"}), Expected{"blocks", 91}},
        {"1: store tag only and medium", kBlocks,
         finding("medium", 99, "system", {"component-store"}), updateFailure(95), std::nullopt},
        {"1: store tag only but high", kBlocks, finding("high", 80, "system", {"component-store"}),
         updateFailure(95), Expected{"blocks", 82}},
        {"1: broad target by tag and severity", kBlocks, dismCritical,
         finding("high", 90, "system", {"windows-update"}), Expected{"blocks", 90}},
        {"1: broad target of low severity without failure tags", kBlocks, dismCritical,
         finding("low", 90, "windowsUpdate", {"windows-update"}), std::nullopt},
        {"2: cbs target", kManifests, dismCritical, cbsPlain, Expected{"manifests_as", 92}},
        {"2: sfc failure target, weaker source", kManifests,
         finding("high", 85, "system", {"component-store"}),
         servicing({"sfc", "servicing-failure"}), Expected{"manifests_as", 84}},
        {"2: servicing target that is neither failing nor serious", kManifests, dismCritical,
         servicing({"sfc"}), std::nullopt},
        {"3: DISM corruption", kDism, dismCritical, updateFailure(70), Expected{"causes", 98}},
        {"3: needs dism on the source", kDism,
         finding("high", 99, "windowsUpdate", {"component-store-corruption"}), updateFailure(70),
         std::nullopt},
        {"3: target outside windowsUpdate", kDism, dismCritical,
         finding("high", 90, "system", {"windows-update-failure"}), std::nullopt},
        {"4: both at least 90", kDependency, dependency(97), updateFailure(92),
         Expected{"blocks", 98}},
        {"4: one below 90", kDependency, dependency(97), updateFailure(89), Expected{"blocks", 96}},
        {"5: storage family, high", kStorage, lowDisk("high"),
         updateFailure(90, {"windows-update-storage-failure"}), Expected{"blocks", 98}},
        {"5: storage family, medium", kStorage, lowDisk("medium"),
         updateFailure(90, {"windows-update-storage-failure"}), Expected{"blocks", 94}},
        {"5: another family", kStorage, lowDisk("high"),
         updateFailure(90, {"windows-update-servicing-failure"}), std::nullopt},
        {"6: CBS with store corruption", kCbs, cbsCorrupt, updateFailure(90),
         Expected{"causes", 94}},
        {"6: CBS servicing failure", kCbs, cbsPlain, updateFailure(90),
         Expected{"contributes_to", 86}},
        {"7: strong", kSfc, sfc(95), updateFailure(90, {"windows-update-servicing-failure"}),
         Expected{"contributes_to", 92}},
        {"7: weaker source", kSfc, sfc(94), updateFailure(90, {"windows-update-servicing-failure"}),
         Expected{"contributes_to", 86}},
        {"7: not the servicing family", kSfc, sfc(95), updateFailure(90), std::nullopt},
        {"8: medium target", kReboot, reboot, updateFailure(92, {}, "medium"),
         Expected{"contributes_to", 88}},
        {"8: high target", kReboot, reboot, updateFailure(92, {}, "high"),
         Expected{"contributes_to", 92}},
        {"8: low confidences", kReboot, reboot, updateFailure(84), Expected{"contributes_to", 82}},
        {"9: medium cache", kCache, cache("medium", 85), updateFailure(90),
         Expected{"contributes_to", 82}},
        {"9: low cache", kCache, cache("low", 95), updateFailure(90),
         Expected{"contributes_to", 76}},
        {"9: critical cache", kCache, cache("critical", 95), updateFailure(90), std::nullopt},
        {"9: none cache", kCache, cache("none", 95), updateFailure(90), std::nullopt},
        {"10: strong", kUpgrade, finding("high", 95, "windowsUpdate", kDismCorruption), panther(90),
         Expected{"causes", 97}},
        {"10: weaker", kUpgrade, finding("high", 95, "windowsUpdate", kDismCorruption), panther(89),
         Expected{"causes", 92}},
        {"10: target without the servicing failure", kUpgrade, dismCritical,
         finding("high", 95, "upgrade", {"upgrade-failure"}), std::nullopt},
    };
    for (const auto& c : cases) {
        const RootCauseRule& rule = ruleById(c.ruleId);
        const auto match = rule.match(c.source, c.target, {});
        // Stops the test on a mismatch, because the lines below dereference both optionals.
        ASSERT_EQ(match.has_value(), c.expected.has_value()) << c.name;
        // Refused pairs skip the filter checks: a filter may let through a pair that the match
        // then rejects.
        if (!match) continue;
        EXPECT_EQ(match->relationship, c.expected->relationship) << c.name;
        EXPECT_EQ(match->confidence, c.expected->confidence) << c.name;
        // Only the presence of a text is required, so its wording can change freely.
        EXPECT_FALSE(match->explanation.empty()) << c.name;
        // What a rule matches, its filters let through.
        EXPECT_TRUE(passesSourceFilters(rule, c.source)) << c.name;
        EXPECT_TRUE(passesTargetFilters(rule, c.target)) << c.name;
    }
}

TEST(WindowsRootCauseRules, FiltersKeepThePairsARuleCannotMatch) {
    // The Component Store collector's finding is in category "system": rule 3 never sees it.
    const auto collector = withCategory(
        withTags(diagnosis("diagnosis.componentStore.repairableCorruption"), kDismCorruption),
        "system");
    // The tags satisfy the rule; the category alone keeps the finding out.
    EXPECT_FALSE(passesSourceFilters(ruleById(kDism), collector));
    EXPECT_TRUE(passesSourceFilters(ruleById(kBlocks), collector));
    // This failure carries no storage tag, so the filter already drops it before the match is
    // asked.
    EXPECT_FALSE(passesTargetFilters(ruleById(kStorage), updateFailure(95)));
    // Filters compare trimmed and lower-cased.
    EXPECT_TRUE(passesSourceFilters(
        ruleById(kReboot),
        withCategory(withTags(diagnosis("d"), {" Pending-Reboot "}), "WINDOWSUPDATE")));
    // The tag fits, but the fixture's default category does not.
    EXPECT_FALSE(
        passesSourceFilters(ruleById(kReboot), withTags(diagnosis("d"), {"pending-reboot"})));
}

TEST(WindowsRootCauseRules, TagsCompareTrimmedAndLowerCasedInsideTheMatch) {
    // Category and tags are padded and in mixed case. The match is called without the filters, so
    // it has to normalise them itself, and it must reach the same 98 as with exact tags.
    const auto source =
        finding("medium", 99, "WindowsUpdate ", {" DISM", "Component-Store-Corruption "});
    const auto match = ruleById(kDism).match(source, updateFailure(90), {});
    ASSERT_TRUE(match);
    EXPECT_EQ(match->confidence, 98);
}

TEST(WindowsRootCauseRules, EvidenceOfAMatchIsEveryDistinctSignalOfBothEnds) {
    // Six entries with four distinct ids: one repeats between the source's signals and its
    // evidence, another between source and target.
    auto source = withSignals(finding("high", 99, "windowsUpdate", kDismCorruption),
                              {"componentStore.dism", "b.signal"});
    source.evidence = {{{"Z.signal", "x", std::nullopt, std::nullopt},
                        {"componentStore.dism", "y", std::nullopt, std::nullopt}}};
    auto target = withSignals(updateFailure(90), {"b.signal", "a.signal"});
    const auto match = ruleById(kDism).match(source, target, {});
    ASSERT_TRUE(match);
    // Sorted by byte value, so the upper-case Z comes before the lower-case ids.
    EXPECT_EQ(match->evidenceIds, (std::vector<std::string>{"Z.signal", "a.signal", "b.signal",
                                                            "componentStore.dism"}));
}

} // namespace
} // namespace telvora::rootcause
