/*
 * Turns one problem record into its narratives in a language. The problem is parsed once, then
 * three lists are filled from its causal chain, its related diagnoses and its limitations, and
 * written as one object. Text that is not a problem object ends in a failed response through
 * respond.
 */
#include "api/ApiResponse.h"
#include "api/EngineApi.h"
#include "model/RecordJson.h"
#include "narratives/LocalizedLimitations.h"
#include "narratives/RelationshipSentences.h"
#include "json/JsonWrite.h"

namespace telvora::api {

EngineResponse problemExplanationTextJson(std::string_view problemJson, std::string_view language) {
    return respond([&] {
        auto problem = model::problemFromJson(objectDocument(problemJson, "problem"));
        json::Array steps;
        for (const auto& step : problem.explanation.causalChain)
            steps.emplace_back(narratives::causalStepText(problem, step, language));
        json::Array related;
        for (const auto& relation : problem.relatedDiagnoses) {
            // A related diagnosis is worded in relation to the root cause, so both are passed.
            auto texts = narratives::relatedDiagnosisText(problem.rootCause, relation, language);
            related.emplace_back(
                json::Object{{"title", texts.title}, {"explanation", texts.explanation}});
        }
        json::Array limits;
        // Bound by non-const reference so that each text can be moved into the array.
        for (auto& limit : narratives::localizedLimitations(problem, language))
            limits.emplace_back(std::move(limit));
        return json::write(json::Value(json::Object{{"causalSteps", std::move(steps)},
                                                    {"relatedFindings", std::move(related)},
                                                    {"analysisLimits", std::move(limits)}}));
    });
}

} // namespace telvora::api
