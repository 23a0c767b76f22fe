/*
 * Exercises how remediation ids named by diagnoses and problems turn into plans, first through
 * buildRemediationPlans directly and then through the whole analysis pipeline. The direct tests
 * cover blank ids, merging, ordering, the reasons given for unavailable plans and the errors for
 * bad definitions. The pipeline tests show where definitions come from: the modules of a run, or
 * the explicit lists in the input. Small builders fill only the fields a test needs, and the
 * expected messages are compared word for word.
 */
#include "modules/WindowsModule.h"
#include "pipeline/AnalysisError.h"
#include "pipeline/AnalysisPipeline.h"
#include "remediation/BuildRemediationPlans.h"
#include "remediation/WindowsRemediationDefinitions.h"

#include <gtest/gtest.h>

using namespace telvora;
using remediation::buildRemediationPlans;

namespace {

// The reason follows from the plan's availability, except for the last text below, which marks an
// id that has no definition at all.
const std::string plannedReason = "The remediation is defined but execution is not enabled yet.";
const std::string manualReason = "This remediation requires guided manual execution.";
const std::string unsupportedReason =
    "This remediation is not supported by the current Telvora Vuze version.";
const std::string noDefinitionReason =
    "No remediation definition is registered for this identifier.";

// The id is stored exactly as given, blanks and all, so that trimming is left to the code under
// test. std::nullopt and "" stay distinct inputs.
model::Diagnosis naming(const std::string& id, std::optional<std::string> remediationId) {
    model::Diagnosis d;
    d.id = id;
    d.title = id;
    d.status = "problem";
    d.severity = "high";
    d.confidence = 80;
    d.remediationId = std::move(remediationId);
    return d;
}

// A problem can name several remediations, whereas a diagnosis names at most one.
model::Problem problemNaming(const std::string& id, std::vector<std::string> remediationIds) {
    model::Problem p;
    p.id = id;
    p.remediationIds = std::move(remediationIds);
    return p;
}

// Category, risk and the other fields keep their defaults, since these tests look only at id,
// title and availability.
model::RemediationDefinition definition(const std::string& id, const std::string& availability) {
    model::RemediationDefinition d;
    d.id = id;
    d.title = "Definition " + id;
    d.availability = availability;
    return d;
}

// Keeps the order of the plans, so one comparison checks both which plans exist and how they are
// sorted.
std::vector<std::string> remediationIdsOf(const std::vector<model::RemediationPlan>& plans) {
    std::vector<std::string> ids;
    for (const auto& plan : plans)
        ids.push_back(plan.remediationId);
    return ids;
}

// Returns the message of the AnalysisError, or "" when the registry is accepted. The single
// diagnosis names x.y, so a registry without x.y shows that definitions are checked even when
// nothing refers to them.
std::string planError(const std::vector<model::RemediationDefinition>& registry) {
    try {
        buildRemediationPlans({naming("diagnosis.a", "x.y")}, {}, registry);
    } catch (const pipeline::AnalysisError& error) {
        return error.what();
    }
    return "";
}

} // namespace

// Absent, empty and whitespace-only ids all count as naming nothing, for diagnoses and problems
// alike, even with the full catalog registered.
TEST(RemediationPlans, NoRemediationIdMeansNoPlans) {
    auto plans = buildRemediationPlans({naming("diagnosis.a", std::nullopt),
                                        naming("diagnosis.b", ""), naming("diagnosis.c", " \t ")},
                                       {problemNaming("problem.a", {"", "  "})},
                                       remediation::windowsRemediationDefinitions());
    EXPECT_TRUE(plans.empty());
}

// Five usable references to one remediation must give one plan. The padded id of diagnosis.B is
// trimmed before matching, the repeated diagnosis.a is listed once, and the no-break space U+00A0
// counts as blank, so it adds no second plan.
TEST(RemediationPlans, OnePlanGathersEveryDiagnosisAndProblemThatNamesIt) {
    auto plans = buildRemediationPlans(
        {naming("diagnosis.storage.lowSystemDriveSpace", "storage.cleanupTemporaryFiles"),
         naming("diagnosis.B", " storage.cleanupTemporaryFiles "),
         naming("diagnosis.a", "storage.cleanupTemporaryFiles"),
         naming("diagnosis.a", "storage.cleanupTemporaryFiles")},
        {problemNaming("problem.storage", {"storage.cleanupTemporaryFiles"}),
         problemNaming("problem.B", {"storage.cleanupTemporaryFiles", "\u00a0"})},
        remediation::windowsRemediationDefinitions());
    ASSERT_EQ(plans.size(), 1u);
    const auto& plan = plans[0];
    EXPECT_EQ(plan.id, "remediation-plan.storage.cleanupTemporaryFiles");
    EXPECT_EQ(plan.remediationId, "storage.cleanupTemporaryFiles");
    // ASSERT guards the dereference on the next line.
    ASSERT_TRUE(plan.definition);
    EXPECT_EQ(plan.definition->title, "Clean safe temporary files");
    EXPECT_EQ(plan.availability, "available");
    EXPECT_FALSE(plan.reasonUnavailable);
    // A set in code-unit order: upper case before lower case, each id once.
    EXPECT_EQ(plan.diagnosisIds,
              (std::vector<std::string>{"diagnosis.B", "diagnosis.a",
                                        "diagnosis.storage.lowSystemDriveSpace"}));
    EXPECT_EQ(plan.problemIds, (std::vector<std::string>{"problem.B", "problem.storage"}));
}

// The ranks run available, planned, manual_only, unsupported, with ids collated inside each rank.
// The diagnoses name them in mixed order, so the result cannot come from input order.
TEST(RemediationPlans, OrdersByAvailabilityThenCollatedIdAndExplainsEveryUnavailablePlan) {
    std::vector<model::RemediationDefinition> registry =
        remediation::windowsRemediationDefinitions();
    registry.push_back(definition("guided.fix", "manual_only"));
    registry.push_back(definition("legacy.fix", "unsupported"));
    // An availability the planner does not know keeps its own text but takes the unsupported
    // reason and rank. That is why odd.fix lands between legacy.fix and unknown.a instead of after
    // unknown.B.
    registry.push_back(definition("odd.fix", "beta"));

    auto plans = buildRemediationPlans(
        {naming("d1", "network.renewIpConfiguration"), naming("d2", "unknown.B"),
         naming("d3", "storage.cleanupTemporaryFiles"), naming("d4", "legacy.fix"),
         naming("d5", "servicing.sfcScannow"), naming("d6", "guided.fix"),
         naming("d7", "unknown.a"), naming("d8", "odd.fix")},
        {problemNaming("p1", {"componentStore.restoreHealth"})}, registry);

    // One row for each expected plan. hasDefinition separates an id whose definition is
    // unsupported from an id that is not registered, as both can have the same availability.
    struct Expected {
        std::string remediationId;
        std::string availability;
        std::optional<std::string> reason;
        bool hasDefinition;
    };
    const std::vector<Expected> expected{
        {"componentStore.restoreHealth", "available", std::nullopt, true},
        {"servicing.sfcScannow", "available", std::nullopt, true},
        {"storage.cleanupTemporaryFiles", "available", std::nullopt, true},
        {"network.renewIpConfiguration", "planned", plannedReason, true},
        {"guided.fix", "manual_only", manualReason, true},
        {"legacy.fix", "unsupported", unsupportedReason, true},
        {"odd.fix", "beta", unsupportedReason, true},
        // Collated: letters without regard to case first, so unknown.a before unknown.B.
        {"unknown.a", "unsupported", noDefinitionReason, false},
        {"unknown.B", "unsupported", noDefinitionReason, false},
    };
    // Equal sizes are required before the loop, which indexes both lists with the same counter.
    ASSERT_EQ(plans.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Adds the expected id to any failure message from this round of the loop.
        SCOPED_TRACE(expected[i].remediationId);
        EXPECT_EQ(plans[i].remediationId, expected[i].remediationId);
        EXPECT_EQ(plans[i].availability, expected[i].availability);
        EXPECT_EQ(plans[i].reasonUnavailable, expected[i].reason);
        EXPECT_EQ(plans[i].definition.has_value(), expected[i].hasDefinition);
    }
    // componentStore.restoreHealth is named only by a problem, which is enough to create a plan
    // with no diagnosis ids.
    EXPECT_EQ(plans[0].problemIds, std::vector<std::string>{"p1"});
    EXPECT_TRUE(plans[0].diagnosisIds.empty());
}

// Trimming applies to the lookup key only: the plan id uses "x.y", while the attached definition
// keeps its padded id.
TEST(RemediationPlans, DefinitionsAreIndexedByTrimmedId) {
    auto plans =
        buildRemediationPlans({naming("d1", "x.y")}, {}, {definition("  x.y ", "planned")});
    ASSERT_EQ(plans.size(), 1u);
    EXPECT_EQ(plans[0].id, "remediation-plan.x.y");
    ASSERT_TRUE(plans[0].definition);
    EXPECT_EQ(plans[0].definition->id, "  x.y ");
    EXPECT_EQ(plans[0].availability, "planned");

    // The first definition matches the diagnosis, yet the blank second one still fails the call.
    EXPECT_EQ(planError({definition("x.y", "available"), definition(" \t", "available")}),
              "Remediation definitions require a non-empty id.");
    // " x.y" collides with "x.y" once trimmed, although the raw ids and the availabilities differ.
    // The message shows the trimmed id.
    EXPECT_EQ(planError({definition("x.y", "available"), definition(" x.y", "planned")}),
              "Duplicate remediation definition: x.y.");
    // A repeated definition fails even when no diagnosis names it.
    EXPECT_EQ(planError({definition("a.b", "available"), definition("a.b", "available")}),
              "Duplicate remediation definition: a.b.");
}

namespace {

// The minimal input for a pipeline run. Modules, rules and definitions are left unset so that each
// test chooses where they come from.
pipeline::AnalysisInput scanInput() {
    pipeline::AnalysisInput input;
    input.scanId = "scan-1";
    input.computerName = "PC-01";
    input.startedAt = "2024-05-01T09:59:00Z";
    input.finishedAt = "2024-05-01T10:00:00Z";
    return input;
}

// Wraps a diagnosis in a rule that ignores the signals and returns it on each call. The lambda
// captures by copy because the rule outlives the parameter d.
pipeline::CorrelationRule emitting(model::Diagnosis d) {
    return {
        "rule." + d.id, d.id, "", {}, [d](const signals::SignalSet&) { return std::optional(d); }};
}

} // namespace

// The rules that name the remediations sit in one module and the definitions in the other, so the
// plans prove that contributions are merged across modules.
TEST(RemediationPlans, ModulesContributeTheirDefinitionsToThePlans) {
    pipeline::DiagnosticModule extra{"extra", "Extra", "1.0", true, {}, {}, {}, {}};
    extra.correlationRules = {emitting(naming("diagnosis.net", "network.renewIpConfiguration")),
                              emitting(naming("diagnosis.store", "componentStore.restoreHealth"))};
    const pipeline::DiagnosticModule windows = modules::windowsModule();
    auto input = scanInput();
    // The input holds plain pointers, so both modules must stay alive until the run has finished.
    input.modules = std::vector<const pipeline::DiagnosticModule*>{&windows, &extra};

    // Read as milliseconds since the Unix epoch, this is 2024-05-01T10:00:00Z, the same instant as
    // finishedAt in scanInput.
    auto result = pipeline::runAnalysisPipeline(input, pipeline::FixedClock(1714557600000));
    ASSERT_EQ(
        remediationIdsOf(result.remediationPlans),
        (std::vector<std::string>{"componentStore.restoreHealth", "network.renewIpConfiguration"}));
    // Positions 1 and 3 are componentStore.restoreHealth and network.renewIpConfiguration.
    // Comparing whole definitions shows that the plan carries the complete catalog entry.
    const auto catalog = remediation::windowsRemediationDefinitions();
    EXPECT_EQ(result.remediationPlans[0].definition, catalog[1]);
    EXPECT_EQ(result.remediationPlans[0].diagnosisIds, std::vector<std::string>{"diagnosis.store"});
    EXPECT_EQ(result.remediationPlans[1].definition, catalog[3]);
    EXPECT_EQ(result.remediationPlans[1].reasonUnavailable, plannedReason);
}

// Both ids exist in the Windows catalog, but this run is given rules without definitions. The
// pipeline must not fall back on the catalog, so both plans come out unsupported.
TEST(RemediationPlans, ExplicitContributionsWithoutDefinitionsGiveUnsupportedPlans) {
    auto input = scanInput();
    input.correlationRules = std::vector<pipeline::CorrelationRule>{
        emitting(naming("diagnosis.sfc", "servicing.sfcScannow")),
        emitting(naming("diagnosis.disk", "storage.cleanupTemporaryFiles"))};
    input.rootCauseRules = std::vector<rootcause::RootCauseRule>{};

    auto result = pipeline::runAnalysisPipeline(input, pipeline::FixedClock(1714557600000));
    ASSERT_EQ(result.remediationPlans.size(), 2u);
    EXPECT_EQ(remediationIdsOf(result.remediationPlans),
              (std::vector<std::string>{"servicing.sfcScannow", "storage.cleanupTemporaryFiles"}));
    for (const auto& plan : result.remediationPlans) {
        EXPECT_EQ(plan.availability, "unsupported");
        EXPECT_FALSE(plan.definition);
        EXPECT_EQ(plan.reasonUnavailable, noDefinitionReason);
    }

    // The same input now gets explicit definitions. One of them matches a diagnosis, but the blank
    // id beside it makes the whole run throw instead of being skipped.
    input.remediationDefinitions = std::vector<model::RemediationDefinition>{
        definition("servicing.sfcScannow", "available"), definition("", "available")};
    try {
        pipeline::runAnalysisPipeline(input, pipeline::FixedClock(1714557600000));
        // Reached only when nothing was thrown; without it, a run that accepted the blank id would
        // pass unnoticed.
        FAIL() << "a blank definition id must end the analysis";
    } catch (const pipeline::AnalysisError& error) {
        EXPECT_STREQ(error.what(), "Remediation definitions require a non-empty id.");
    }
}
