/*
 * Runs the analysis pipeline on hand-built rules, modules and JSON payloads, and checks the
 * ordering, suppression, recommendations and records that come out. The helpers build a diagnosis,
 * wrap it in a rule that emits it whatever the signals hold, and put such rules in an input
 * without root cause rules, so a result can be traced to the diagnoses a test made. One fixed
 * clock is passed to the runs, so times that depend on the present can be compared exactly. The
 * last test sends a fully filled result through JSON and back.
 */
#include "pipeline/AnalysisPipeline.h"
#include "api/AnalysisEntries.h"
#include "model/RecordJson.h"
#include "pipeline/AnalysisError.h"
#include "pipeline/ModuleRegistry.h"
#include "pipeline/stages/PipelineStages.h"
#include "json/JsonParse.h"
#include "json/JsonWrite.h"

#include <gtest/gtest.h>

using namespace telvora;
using pipeline::AnalysisInput;
using pipeline::CorrelationRule;

namespace {

// The re-analysis test depends on this value: with a start at 09:00:00Z it expects 3600000 ms and
// a finish at exactly this time. Moving the clock means changing those numbers too.
const pipeline::FixedClock fixedClock(1714557600000); // 2024-05-01T10:00:00Z

// The id is worked into the texts so that a derived field shows which diagnosis it came from:
// "d.fix" gives "do d.fix" and "summary of d.fix". The remediation id and the suppression list
// stay unset until a test sets them.
model::Diagnosis diagnosis(const std::string& id, const std::string& severity) {
    model::Diagnosis d;
    d.id = id;
    d.title = id;
    d.status = "problem";
    d.severity = severity;
    d.confidence = 80;
    d.summary = "summary of " + id;
    d.recommendedAction = "do " + id;
    d.estimatedFixTime = "3–5 minutes";
    return d;
}

// The lambda holds its own copy of the diagnosis, so the rule does not depend on the argument's
// lifetime and returns an equal diagnosis on each call.
CorrelationRule emitting(model::Diagnosis d) {
    return {
        "rule." + d.id, d.id, "", {}, [d](const signals::SignalSet&) { return std::optional(d); }};
}

AnalysisInput explicitInput(std::vector<CorrelationRule> rules) {
    AnalysisInput input;
    input.scanId = "scan-1";
    input.computerName = "PC-01";
    input.startedAt = "2024-05-01T09:59:00Z";
    input.finishedAt = "2024-05-01T10:00:00Z";
    input.correlationRules = std::move(rules);
    // Set to an empty list, not left out: without modules the pipeline demands both rule lists,
    // and an unset one makes it throw.
    input.rootCauseRules = std::vector<rootcause::RootCauseRule>{};
    return input;
}

std::vector<std::string> idsOf(const std::vector<model::Diagnosis>& diagnoses) {
    std::vector<std::string> ids;
    for (const auto& d : diagnoses)
        ids.push_back(d.id);
    return ids;
}

// Only AnalysisError is caught, so an exception of another type still fails the test. The return
// after the catch is reached only when the run did not throw.
std::string pipelineError(AnalysisInput input) {
    try {
        pipeline::runAnalysisPipeline(std::move(input), fixedClock);
    } catch (const pipeline::AnalysisError& error) {
        return error.what();
    }
    return "";
}

} // namespace

// Six rules run and five diagnoses come out. "d.crit" moves from last to first, the two "high"
// ones keep their rule order, and the unknown severity "urgent" sorts after "low".
TEST(AnalysisPipeline, OrdersBySeverityKeepingRuleOrderAndSkipsSilentRules) {
    // An empty optional is how a rule says it found nothing; it must add neither a diagnosis nor a
    // recommendation.
    auto silent = CorrelationRule{"rule.silent", "", "", {}, [](const signals::SignalSet&) {
                                      return std::optional<model::Diagnosis>();
                                  }};
    auto result = pipeline::runAnalysisPipeline(
        explicitInput({emitting(diagnosis("d.high1", "high")), silent,
                       emitting(diagnosis("d.odd", "urgent")),
                       emitting(diagnosis("d.high2", "high")), emitting(diagnosis("d.low", "low")),
                       emitting(diagnosis("d.crit", "critical"))}),
        fixedClock);
    EXPECT_EQ(idsOf(result.diagnoses),
              (std::vector<std::string>{"d.crit", "d.high1", "d.high2", "d.low", "d.odd"}));
    EXPECT_EQ(result.recommendations.size(), 5u);
    // The input names the computer PC-01 but sets no target, and the target is then the local
    // machine under the name "localhost".
    EXPECT_EQ(result.target.type, "local");
    EXPECT_EQ(result.target.computerName, "localhost");
}

// The suppressed set is {d.b, d.c}, gathered before anything is removed. So d.c goes although its
// suppressor d.b goes as well; removing d.b first and forgetting its list would leave d.c in the
// result.
TEST(AnalysisPipeline, SuppressionUsesEveryDiagnosisBeforeRemovingAny) {
    auto a = diagnosis("d.a", "high");
    a.suppressesDiagnosisIds = std::vector<std::string>{"d.b"};
    auto b = diagnosis("d.b", "high");
    b.suppressesDiagnosisIds = std::vector<std::string>{"d.c"};
    auto result = pipeline::runAnalysisPipeline(
        explicitInput({emitting(a), emitting(b), emitting(diagnosis("d.c", "high")),
                       emitting(diagnosis("d.d", "low"))}),
        fixedClock);
    EXPECT_EQ(idsOf(result.diagnoses), (std::vector<std::string>{"d.a", "d.d"}));
}

TEST(AnalysisPipeline, DerivesOneRecommendationPerDiagnosis) {
    auto fixable = diagnosis("d.fix", "critical");
    fixable.remediationId = "servicing.sfcScannow";
    auto blank = diagnosis("d.blank", "medium");
    blank.remediationId = "";
    // The severities critical, medium and low already stand in sorted order, so recommendations 0,
    // 1 and 2 belong to d.fix, d.blank and d.none.
    auto result = pipeline::runAnalysisPipeline(
        explicitInput({emitting(fixable), emitting(blank), emitting(diagnosis("d.none", "low"))}),
        fixedClock);
    ASSERT_EQ(result.recommendations.size(), 3u);
    const auto& r0 = result.recommendations[0];
    EXPECT_EQ(r0.id, "recommendation.d.fix");
    EXPECT_EQ(r0.title, "do d.fix");
    EXPECT_EQ(r0.description, "summary of d.fix");
    EXPECT_EQ(r0.actionLabel, "Fix with Telvora");
    EXPECT_TRUE(r0.automated);
    EXPECT_EQ(r0.risk, "medium");
    EXPECT_EQ(r0.estimatedTime, "3–5 minutes");
    EXPECT_EQ(result.recommendations[1].actionLabel, "Review manually");
    EXPECT_FALSE(result.recommendations[1].automated);
    EXPECT_EQ(result.recommendations[1].remediationId, std::optional<std::string>(""));
    EXPECT_EQ(result.recommendations[1].risk, "low");
    EXPECT_FALSE(result.recommendations[2].remediationId);
    // A remediation id that is not set must leave its key out of the JSON altogether, not appear
    // as null.
    auto json = json::write(model::toJson(result.recommendations[2]));
    EXPECT_EQ(json.find("remediationId"), std::string::npos);
}

TEST(AnalysisPipeline, ChecksItsContributions) {
    // Modules and explicit rules exclude each other, and a module list counts as given as soon as
    // it is set, even with nothing in it.
    AnalysisInput both = explicitInput({});
    both.modules = std::vector<const pipeline::DiagnosticModule*>{};
    EXPECT_EQ(pipelineError(both),
              "Provide either Telvora modules or explicit pipeline contributions, not both.");
    // One of the two rule lists is not enough: the correlation rules are still set here, and the
    // run is refused all the same.
    AnalysisInput neither = explicitInput({});
    neither.rootCauseRules.reset();
    EXPECT_EQ(pipelineError(neither), "The diagnostic pipeline requires modules or explicit "
                                      "correlation and root cause rules.");
    // An empty module list with no explicit rules is a valid input, so this run must get through
    // without an AnalysisError.
    AnalysisInput emptyModules;
    emptyModules.scanId = "scan-1";
    emptyModules.modules = std::vector<const pipeline::DiagnosticModule*>{};
    EXPECT_EQ(pipelineError(emptyModules), "");
}

TEST(AnalysisPipeline, RulesOfEveryModuleRunWhetherOneOrSeveralAreGiven) {
    auto moduleWith = [](const std::string& id, model::Diagnosis d) {
        pipeline::DiagnosticModule module;
        module.id = id;
        module.name = id;
        module.version = "1.0.0";
        module.correlationRules = {emitting(std::move(d))};
        return module;
    };
    // The input holds only pointers to the modules, so both must stay alive until the runs below
    // have ended.
    const auto first = moduleWith("first", diagnosis("d.first", "low"));
    const auto second = moduleWith("second", diagnosis("d.second", "high"));
    // The explicit rule lists stay unset here, because setting them beside modules is an error.
    auto inputWith = [](std::vector<const pipeline::DiagnosticModule*> modules) {
        AnalysisInput input;
        input.scanId = "scan-1";
        input.modules = std::move(modules);
        return input;
    };
    EXPECT_EQ(idsOf(pipeline::runAnalysisPipeline(inputWith({&first}), fixedClock).diagnoses),
              (std::vector<std::string>{"d.first"}));
    // The modules are given as first, second, but the result follows severity across modules:
    // "high" from the second comes before "low" from the first.
    EXPECT_EQ(
        idsOf(pipeline::runAnalysisPipeline(inputWith({&first, &second}), fixedClock).diagnoses),
        (std::vector<std::string>{"d.second", "d.first"}));
}

TEST(AnalysisEntries, AnEmptyScanIsHealthyAndEmpty) {
    auto result = api::analyzeScanPayload(
        R"({"scanId":"s","computerName":"PC","startedAt":"2024-05-01T10:00:00Z",)"
        R"("finishedAt":"2024-05-01T10:01:00Z","durationMs":60000,"signals":[]})",
        "pc-01", fixedClock);
    EXPECT_EQ(result.healthScore, 100);
    EXPECT_TRUE(result.diagnoses.empty());
    EXPECT_TRUE(result.problems.empty());
    EXPECT_TRUE(result.recommendations.empty());
    EXPECT_TRUE(result.remediationPlans.empty());
    EXPECT_FALSE(result.runtime);
    EXPECT_EQ(result.target.type, "remote");
    EXPECT_EQ(result.target.computerName, "pc-01");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It pins the order of the leading keys and shows that the target name "pc-01" and the scan's
    // own name "PC" are kept apart.
    EXPECT_EQ(
        json::write(model::toJson(result))
            .rfind(
                R"({"schemaVersion":"1.0","scanId":"s","target":{"type":"remote","computerName":"pc-01"},"computerName":"PC")",
                0),
        0u);
}

// The payload holds the same signal id twice, around "x". Both old entries must go and the new one
// is added at the end, which leaves "x" followed by the signal with status "ok".
TEST(AnalysisEntries, AnalyseAgainReplacesTheSignalAndDropsTheRuntime) {
    auto first = api::analyzeScanPayload(
        R"({"scanId":"s","computerName":"PC","startedAt":"2024-05-01T09:00:00Z",)"
        R"("finishedAt":"2024-05-01T09:01:00Z","durationMs":60000,"runtime":{},)"
        R"("signals":[{"id":"system.sfc.verifyOnly","status":"unknown"},{"id":"x"},)"
        R"({"id":"system.sfc.verifyOnly","status":"old"}]})",
        "", fixedClock);
    ASSERT_TRUE(first.runtime);
    auto signal =
        model::signalFromJson(json::parse(R"({"id":"system.sfc.verifyOnly","status":"ok"})"));
    auto again = api::analyzeAgainWithSignal(first, signal, fixedClock);
    ASSERT_EQ(again.signals.size(), 2u);
    EXPECT_EQ(again.signals[0].idText(), "x");
    EXPECT_EQ(again.signals[1].statusText(), "ok");
    EXPECT_EQ(again.finishedAt, "2024-05-01T10:00:00.000Z");
    // The start of the first scan is kept and the finish is the clock's time: 09:00 to 10:00 is
    // 3600 seconds, or 3600000 ms.
    EXPECT_EQ(again.durationMs, 3600000);
    EXPECT_FALSE(again.runtime);
    EXPECT_EQ(again.scanId, "s");

    // A start that cannot be read, or one later than the clock, gives a duration of 0 and neither
    // an error nor a negative number.
    first.startedAt = "not a date";
    EXPECT_EQ(api::analyzeAgainWithSignal(first, signal, fixedClock).durationMs, 0);
    first.startedAt = "2024-05-02T00:00:00Z"; // after now
    EXPECT_EQ(api::analyzeAgainWithSignal(first, signal, fixedClock).durationMs, 0);
}

// Fills as many kinds of field as it can, because one that the writer or the reader forgets shows
// up only if it holds something other than its default. A new record field should be given a value
// here too.
TEST(RecordJson, AResultReadBackWritesTheSameBytes) {
    auto d = diagnosis("d.full", "high");
    d.remediationId = "servicing.sfcScannow";
    d.relatedSignalIds = {"a", "b"};
    d.category = "storage";
    d.tags = std::vector<std::string>{"storage"};
    // Covers each form of evidence value: a number, a text that looks like the same number, a flag
    // and no value. The number 3 and the text "3" must not turn into each other when read back.
    d.evidence = std::vector<model::EvidenceItem>{
        {"a", "Occurrences", model::EvidenceValue(3.0), "2024-05-01T10:00:00Z"},
        {"a", "Text", model::EvidenceValue(std::string("3")), std::nullopt},
        {"a", "Flag", model::EvidenceValue(true), std::nullopt},
        {"a", "Absent", std::nullopt, std::nullopt}};
    d.suppressesDiagnosisIds = std::vector<std::string>{"x"};
    d.mergedDiagnosisIds = std::vector<std::string>{"d.merged"};
    d.evidenceMergeReason = "same condition";
    model::Problem p;
    p.id = "problem.full";
    p.rootCause = d;
    p.relatedDiagnoses = {{diagnosis("d.r", "low"), "causes", 74.5, "because", {"d.full", "d.r"}}};
    p.explanation.causalChain = {{"d.full", std::nullopt, "cause", 80},
                                 {"d.r", "causes", "x", 74.5}};
    p.explanation.limitations = std::vector<std::string>{"limited"};
    p.temporalCorrelation = model::TemporalCorrelation{
        "noneFound", 0, std::nullopt, "2024-05-01T10:00:00.000Z", std::nullopt, {}, "none"};
    p.temporalCorrelation->candidates = {
        {"t.1", "update", "KB1", "2024-05-01T09:00:00Z", "svc", "provider", 19.0, 60, 70, "high"}};
    p.healthImpact = model::HealthImpact{};
    // The two plans cover both forms: one with a reason and no definition, the other with a
    // definition and no reason.
    model::RemediationPlan plan{"remediation-plan.x", "x", std::nullopt, "unsupported",
                                {"d.full"},           {},  "why"};
    model::RemediationPlan planned{
        "remediation-plan.y", "y", std::nullopt, "available", {}, {}, {}};
    planned.definition = model::RemediationDefinition{
        "y",         "Title", "Description", "servicing", "available", "low",
        "5 minutes", true,    false,         true,        {"change"},  {"check"}};
    model::AnalysisResult result;
    result.scanId = "s";
    result.target = {"local", "localhost"};
    result.runtime = model::ScanRuntimeSummary{"completed", "full", 1, 1, 0, 0, 60, {}};
    result.signals = {
        model::signalFromJson(json::parse(R"({"id":"a","rawData":{"z":1,"a":[null,{}]}})"))};
    result.diagnoses = {d};
    result.problems = {p};
    result.remediationPlans = {plan, planned};
    result.rootCauseRuleErrors = {{"r", "s", "t", "m"}};
    result.recommendations = {pipeline::stages::deriveRecommendation(d)};

    std::string written = json::write(model::toJson(result));
    EXPECT_EQ(model::writeAnalysisResult(result), written);
    // Comparing the records catches a field lost in reading, and comparing the text written again
    // catches a change of form that equality might not see.
    auto readBack = model::analysisResultFromJson(json::parse(written));
    EXPECT_EQ(readBack, result);
    EXPECT_EQ(json::write(model::toJson(readBack)), written);
    // Unset fields are not all written alike: these two in the temporal correlation appear as
    // null, while unset evidence fields, checked below, are left out.
    EXPECT_NE(written.find(R"("firstObservedAt":null)"), std::string::npos);
    EXPECT_NE(written.find(R"("possibleTrigger":null)"), std::string::npos);
    EXPECT_NE(written.find(R"({"signalId":"a","label":"Text","value":"3"})"), std::string::npos);
    EXPECT_NE(written.find(R"({"signalId":"a","label":"Absent"})"), std::string::npos);
}
