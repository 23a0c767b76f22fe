// The page's narratives and event classes come from the engine's own rules through the API.
#include "api/EngineApi.h"
#include "model/RecordJson.h"
#include "narratives/LocalizedLimitations.h"
#include "narratives/RelationshipSentences.h"
#include "json/JsonParse.h"
#include "json/JsonWrite.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace telvora;

// Reads a whole file as text. A file that cannot be opened gives an empty string and no error
// here, so a wrong path is noticed only by whatever reads the text.
std::string fixtureText(const std::string& name) {
    std::ifstream file(std::string(TELVORA_FIXTURES_DIR) + "/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Five entries must give five names. The bare string still takes its place, as "other", so the
// names after it do not shift, and the id written as the text "4199" is classified too.
TEST(ClassifySystemEventsText, ClassifiesEachElementInOrder) {
    auto answer = api::classifySystemEventsText(
        R"([{"providerName":"Microsoft-Windows-Kernel-Power","id":41},
            "not an event",
            {"providerName":"Service Control Manager","id":7011,"message":"timeout"},
            {"providerName":"EventLog","id":6008},
            {"providerName":"Tcpip","id":"4199"}])");
    ASSERT_TRUE(answer.ok) << answer.text;
    EXPECT_EQ(answer.text,
              R"(["critical","other","serviceTimeout","unexpectedShutdown","network"])");
}

TEST(ClassifySystemEventsText, RefusesWhatIsNotAList) {
    // The object is valid JSON of the wrong kind, while the empty text and the cut-off array do
    // not parse at all.
    for (const char* input : {"{}", "", "[1,"}) {
        auto answer = api::classifySystemEventsText(input);
        EXPECT_FALSE(answer.ok) << input;
        EXPECT_FALSE(answer.text.empty());
    }
}

TEST(ProblemExplanationTextJson, GivesTheNarrativesOfEveryProblemOfAServicingScan) {
    // The given time keeps the run independent of the system clock.
    auto analysis = api::analyzePayloadText(
        fixtureText("../rules/tests/fixtures/update-servicing.payload.json"), "",
        "2024-05-01T10:05:00Z");
    ASSERT_TRUE(analysis.ok) << analysis.text;
    auto result = json::parse(analysis.text);
    auto problems = result.find("problems")->asArray();
    ASSERT_FALSE(problems.empty());
    // Set only inside the loop over related findings. Without it, a fixture with no related
    // diagnoses would pass while checking none of their texts.
    bool sawRelated = false;
    for (const auto& problemJson : problems) {
        // Read from the same JSON that is sent to the API, so expected and answered texts start
        // from one record.
        auto problem = model::problemFromJson(problemJson);
        for (const char* language : {"en", "fr"}) {
            auto answer = api::problemExplanationTextJson(json::write(problemJson), language);
            ASSERT_TRUE(answer.ok) << answer.text;
            auto texts = json::parse(answer.text);
            const auto& steps = texts.find("causalSteps")->asArray();
            // Asserted, not just expected: the loop below indexes causalChain by the answer's size
            // and would read past the end of a shorter chain.
            ASSERT_EQ(steps.size(), problem.explanation.causalChain.size());
            // The expected text comes from the narrative function itself, so this checks order,
            // language and wiring and leaves the wording to that function.
            for (std::size_t i = 0; i < steps.size(); ++i)
                EXPECT_EQ(steps[i].asString(),
                          narratives::causalStepText(problem, problem.explanation.causalChain[i],
                                                     language));
            const auto& related = texts.find("relatedFindings")->asArray();
            // Guards the indexing of relatedDiagnoses in the same way.
            ASSERT_EQ(related.size(), problem.relatedDiagnoses.size());
            for (std::size_t i = 0; i < related.size(); ++i) {
                auto expected = narratives::relatedDiagnosisText(
                    problem.rootCause, problem.relatedDiagnoses[i], language);
                EXPECT_EQ(related[i].find("title")->asString(), expected.title);
                EXPECT_EQ(related[i].find("explanation")->asString(), expected.explanation);
                sawRelated = true;
            }
            auto limits = narratives::localizedLimitations(problem, language);
            // Compares the number of limitations only, not their text.
            ASSERT_EQ(texts.find("analysisLimits")->asArray().size(), limits.size());
        }
    }
    EXPECT_TRUE(sawRelated) << "the fixture should hold a problem with related findings";
}

TEST(ProblemExplanationTextJson, RefusesWhatIsNotAProblem) {
    // The array is refused for its kind, the lone brace for its syntax.
    EXPECT_FALSE(api::problemExplanationTextJson("[]", "en").ok);
    EXPECT_FALSE(api::problemExplanationTextJson("{", "fr").ok);
}

} // namespace
