#include "report/BuildReport.h"

#include <gtest/gtest.h>

#include <string>

namespace telvora::report {
namespace {

// A scan whose only finding is an ungrouped live high one: its score sits on the ceiling of 89.
ReportInput reportOfOneHighFinding(double healthScore, std::string language) {
    ReportInput input;
    input.scan.scanId = "scan-held";
    input.scan.computerName = "PC-01";
    input.scan.startedAt = "2024-05-01T10:00:00Z";
    input.scan.finishedAt = "2024-05-01T10:00:05Z";
    input.scan.healthScore = healthScore;
    model::Diagnosis defender;
    defender.id = "diagnosis.security.defenderProtectionIssue";
    defender.title = "Microsoft Defender protection needs attention";
    defender.status = "problem";
    defender.severity = "high";
    defender.confidence = 90;
    input.scan.diagnoses = {defender};
    input.scan.ungroupedDiagnoses = {defender};
    input.language = std::move(language);
    input.generatedAt = "2024-05-01T10:05:00Z";
    return input;
}

TEST(ScoreHeldByLine, NamesTheFindingBesideTheScoreWhenItHoldsTheScore) {
    const std::string english = buildReport(reportOfOneHighFinding(89, "en"));
    EXPECT_NE(english.find("<span class=\"held-by\">Held below Healthy by: Microsoft Defender "
                           "protection needs attention</span>"),
              std::string::npos);
    const std::string french = buildReport(reportOfOneHighFinding(89, "fr"));
    EXPECT_NE(french.find("<span class=\"held-by\">Maintenu sous « Sain » par : "),
              std::string::npos);
    // A result stored before the ceiling kept its higher score: nothing holds it.
    const std::string older = buildReport(reportOfOneHighFinding(97, "en"));
    EXPECT_EQ(older.find("held-by\">"), std::string::npos);
}

} // namespace
} // namespace telvora::report
