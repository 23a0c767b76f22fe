/*
 * Tests the comparison of two scans made of small invented findings: how records are matched, how
 * the improvement score, outcome and summary follow, which order the lists keep and how the result
 * reads as JSON. The builders derive ids and titles from a prefix and an index, so the same prefix
 * in both scans gives records that match, and different prefixes give records that do not.
 */
#include "comparison/CompareScans.h"
#include "comparison/ScanComparisonJson.h"
#include "json/JsonWrite.h"

#include <gtest/gtest.h>

using namespace telvora;
using comparison::compare;

namespace {

// Title, category and remediation id are parameters because they form the diagnosis key. Status,
// severity and confidence take no part in matching and stay fixed.
model::Diagnosis finding(const std::string& id, const std::string& title,
                         std::optional<std::string> category = std::nullopt,
                         std::optional<std::string> remediationId = std::nullopt) {
    model::Diagnosis d;
    d.id = id;
    d.title = title;
    d.status = "problem";
    d.severity = "high";
    d.confidence = 80;
    d.category = std::move(category);
    d.remediationId = std::move(remediationId);
    return d;
}

model::Problem problemOf(const std::string& id, model::Diagnosis rootCause,
                         const std::string& category) {
    model::Problem p;
    p.id = id;
    // Has to be copied before the next line moves rootCause away.
    p.title = rootCause.title;
    p.rootCause = std::move(rootCause);
    p.category = category;
    p.severity = "high";
    return p;
}

// n distinct findings whose titles start with the prefix.
std::vector<model::Diagnosis> findings(const std::string& prefix, int n) {
    std::vector<model::Diagnosis> out;
    // Prefix "p" with n = 4 gives the ids diagnosis.p0 to diagnosis.p3. With n = 0 the list is
    // empty, which the table below uses for "none".
    for (int i = 0; i < n; ++i)
        out.push_back(finding("diagnosis." + prefix + std::to_string(i),
                              prefix + " finding " + std::to_string(i), "system"));
    return out;
}

// Wraps each finding as the root cause of its own problem. Prefix "old" starts with the id
// problem.diagnosis.old0 and the key "old finding 0|system|", which ends in a bar because there is
// no remediation id.
std::vector<model::Problem> problems(const std::string& prefix, int n) {
    std::vector<model::Problem> out;
    for (const auto& d : findings(prefix, n))
        out.push_back(problemOf("problem." + d.id, d, "system"));
    return out;
}

// Sets just the three fields that compare reads and leaves the rest of the result at its defaults.
model::AnalysisResult scan(double score, std::vector<model::Problem> ps,
                           std::vector<model::Diagnosis> ds) {
    model::AnalysisResult r;
    r.healthScore = score;
    r.problems = std::move(ps);
    r.diagnoses = std::move(ds);
    return r;
}

// Takes its first list by value and grows that copy, so the caller's list can be used again for
// the other scan.
template <typename T> std::vector<T> concat(std::vector<T> a, const std::vector<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Keeps list order, so one comparison of ids checks both membership and order.
std::vector<std::string> problemIds(const std::vector<model::Problem>& ps) {
    std::vector<std::string> ids;
    for (const auto& p : ps)
        ids.push_back(p.id);
    return ids;
}

std::vector<std::string> diagnosisIds(const std::vector<model::Diagnosis>& ds) {
    std::vector<std::string> ids;
    for (const auto& d : ds)
        ids.push_back(d.id);
    return ids;
}

} // namespace

TEST(CompareScans, AResultComparedWithItselfIsUnchanged) {
    auto result = scan(73, problems("kept", 2), findings("kept", 3));
    auto c = compare(result, result);
    EXPECT_EQ(c.healthScoreDelta, 0);
    EXPECT_TRUE(c.problems.resolved.empty() && c.problems.added.empty());
    EXPECT_TRUE(c.diagnoses.resolved.empty() && c.diagnoses.added.empty());
    // Compares whole records, not only ids, so a changed field or order would fail here.
    EXPECT_EQ(c.problems.remaining, result.problems);
    EXPECT_EQ(c.diagnoses.remaining, result.diagnoses);
    EXPECT_EQ(c.improvementScore, 0);
    EXPECT_EQ(c.outcome, "unchanged");
    EXPECT_EQ(c.summary, "No material diagnostic change was confirmed. Health score changed by 0.");
}

TEST(CompareScans, ScoresOutcomesAndSummaries) {
    // The scores and the four counts are the input; the last three members are the expected
    // answer. Each count says how many unmatched records a case adds to one scan, beside the kept
    // ones that both scans hold.
    struct Case {
        const char* name;
        double previousScore, currentScore;
        int resolvedProblems, resolvedDiagnoses, addedProblems, addedDiagnoses;
        double improvement;
        const char* outcome;
        const char* summary;
    };
    // Expected scores follow the weights in compare. The upper limit case has 40 * 2 + 5 * 20 =
    // 180, cut to 100, and the lower one 50 * 2 + 3 * 25 + 2 * 7 = 189 of loss, cut to -100. Seven
    // resolved diagnoses against five new ones is 35 - 35 = 0. The quarter-point cases give a raw
    // 0.5, rounded to 1, and a raw -0.5, rounded to 0.
    const Case cases[] = {
        {"gain 36 + 20 + 10", 62, 80, 1, 2, 0, 0, 66, "improved",
         "1 problem resolved. Health score changed by +18."},
        {"nothing resolved, plural zero", 90, 92, 0, 0, 0, 0, 4, "improved",
         "0 problems resolved. Health score changed by +2."},
        {"one new problem", 80, 78, 0, 0, 1, 0, -29, "regressed",
         "The post-fix scan found 1 new problem. Health score changed by -2."},
        {"new problem and diagnosis", 80, 78, 0, 0, 1, 1, -36, "regressed",
         "The post-fix scan found 1 new problem. Health score changed by -2."},
        {"limited to 100", 40, 80, 5, 0, 0, 0, 100, "improved",
         "5 problems resolved. Health score changed by +40."},
        {"limited to -100", 90, 40, 0, 0, 3, 2, -100, "regressed",
         "The post-fix scan found 3 new problems. Health score changed by -50."},
        {"regressed without a new problem", 80, 80, 0, 0, 0, 1, -7, "regressed",
         "The post-fix scan found 0 new problems. Health score changed by 0."},
        {"resolved outweighs a lower score", 80, 75, 1, 0, 0, 0, 10, "improved",
         "1 problem resolved. Health score changed by -5."},
        {"gain equals loss", 80, 80, 0, 7, 0, 5, 0, "unchanged",
         "No material diagnostic change was confirmed. Health score changed by 0."},
        {"fractional scores round halves up", 80, 80.25, 0, 0, 0, 0, 1, "improved",
         "0 problems resolved. Health score changed by +0.25."},
        {"a small loss rounds to zero", 80.25, 80, 0, 0, 0, 0, 0, "unchanged",
         "No material diagnostic change was confirmed. Health score changed by -0.25."},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // One problem and two diagnoses appear in both scans, so a mistake in matching them would
        // disturb the resolved and added counts of every case.
        auto kept = problems("kept", 1);
        auto keptFindings = findings("kept", 2);
        auto previous = scan(k.previousScore, concat(kept, problems("old", k.resolvedProblems)),
                             concat(keptFindings, findings("old", k.resolvedDiagnoses)));
        // New records stand before the kept ones here, while the old ones stood after them above,
        // so the kept records change position when both kinds are present.
        auto current = scan(k.currentScore, concat(problems("new", k.addedProblems), kept),
                            concat(findings("new", k.addedDiagnoses), keptFindings));
        auto c = compare(previous, current);
        EXPECT_EQ(c.previousHealthScore, k.previousScore);
        EXPECT_EQ(c.currentHealthScore, k.currentScore);
        // Exact comparison works because the fractions used are quarters, which a double holds
        // exactly.
        EXPECT_EQ(c.healthScoreDelta, k.currentScore - k.previousScore);
        EXPECT_EQ(c.problems.resolved.size(), static_cast<std::size_t>(k.resolvedProblems));
        EXPECT_EQ(c.problems.added.size(), static_cast<std::size_t>(k.addedProblems));
        EXPECT_EQ(c.diagnoses.resolved.size(), static_cast<std::size_t>(k.resolvedDiagnoses));
        EXPECT_EQ(c.diagnoses.added.size(), static_cast<std::size_t>(k.addedDiagnoses));
        EXPECT_EQ(problemIds(c.problems.remaining), problemIds(kept));
        EXPECT_EQ(c.improvementScore, k.improvement);
        EXPECT_EQ(c.outcome, k.outcome);
        EXPECT_EQ(c.summary, k.summary);
    }
}

TEST(CompareScans, ProblemsMatchByRootCauseTitleProblemCategoryAndRemediation) {
    auto rootCause =
        finding("diagnosis.wu.a", "Updates fail", "windowsUpdate", "windowsUpdate.resetComponents");
    auto before = problemOf("problem.wu.a", rootCause, "windowsUpdate");

    // New ids, severity, confidence and problem title do not matter: the later version remains.
    auto renamed = rootCause;
    renamed.id = "diagnosis.wu.b";
    renamed.severity = "critical";
    auto after = problemOf("problem.wu.b", renamed, "windowsUpdate");
    after.title = "Another headline";
    after.severity = "critical";
    auto c = compare(scan(70, {before}, {}), scan(70, {after}, {}));
    EXPECT_TRUE(c.problems.resolved.empty());
    EXPECT_TRUE(c.problems.added.empty());
    ASSERT_EQ(c.problems.remaining.size(), 1u);
    EXPECT_EQ(c.problems.remaining[0].id, "problem.wu.b");

    // Each part of the key on its own makes a different problem.
    auto otherTitle = after;
    // Changes the root cause's title, since the problem's own title is not part of the key.
    otherTitle.rootCause.title = "Updates fail badly";
    auto otherCategory = after;
    otherCategory.category = "system";
    auto otherRemediation = after;
    // An absent id reads as empty text, so this key ends in a bar where the earlier one ends in
    // the remediation id.
    otherRemediation.rootCause.remediationId.reset();
    // Each variant differs from the earlier problem in one key part, which is enough to list it
    // twice: the old version as resolved and the new one as added.
    for (const auto& changed : {otherTitle, otherCategory, otherRemediation}) {
        auto moved = compare(scan(70, {before}, {}), scan(70, {changed}, {}));
        EXPECT_EQ(problemIds(moved.problems.resolved), std::vector<std::string>{"problem.wu.a"});
        EXPECT_EQ(problemIds(moved.problems.added), std::vector<std::string>{"problem.wu.b"});
    }
}

TEST(CompareScans, DiagnosesMatchByTitleCategoryAndRemediation) {
    auto low = finding("diagnosis.storage.low", "Low free space on the system drive", "storage",
                       "storage.cleanupTemporaryFiles");
    auto critical = low;
    // The id stays the same while the title changes. As ids are not compared, this finding counts
    // as one resolved and one added.
    critical.title = "Critically low free space on the system drive";
    auto uncategorised = finding("diagnosis.x.1", "Something odd");
    // Has the same key as the finding above, "Something odd||", although one holds empty texts and
    // the other holds none.
    auto emptyCategory = finding("diagnosis.x.2", "Something odd", "", "");

    auto c = compare(scan(80, {}, {low, uncategorised}), scan(70, {}, {emptyCategory, critical}));
    EXPECT_EQ(diagnosisIds(c.diagnoses.resolved),
              std::vector<std::string>{"diagnosis.storage.low"});
    EXPECT_EQ(diagnosisIds(c.diagnoses.added), std::vector<std::string>{"diagnosis.storage.low"});
    // Both versions share an id, so only the title shows that the later one was stored.
    EXPECT_EQ(c.diagnoses.added[0].title, "Critically low free space on the system drive");
    // Absent category and remediation read as empty text.
    EXPECT_EQ(diagnosisIds(c.diagnoses.remaining), std::vector<std::string>{"diagnosis.x.2"});
    // resolved 5, delta -10 costs 20, added 7: 5 - 27.
    EXPECT_EQ(c.improvementScore, -22);
    // The count is 0 although a diagnosis was added, because the summary counts problems only.
    EXPECT_EQ(c.summary, "The post-fix scan found 0 new problems. Health score changed by -10.");
}

TEST(CompareScans, ListsKeepTheirScansOrder) {
    auto previous = scan(50, {}, findings("p", 4));
    auto current = scan(50, {}, {});
    auto ds = findings("p", 4);
    // The later scan puts p3 before p1 and mixes in two new findings. Remaining and added must
    // follow this order, while the resolved p0 and p2 follow the earlier scan.
    current.diagnoses = {finding("diagnosis.z", "z"), ds[3], finding("diagnosis.y", "y"), ds[1]};
    auto c = compare(previous, current);
    EXPECT_EQ(diagnosisIds(c.diagnoses.resolved),
              (std::vector<std::string>{"diagnosis.p0", "diagnosis.p2"}));
    EXPECT_EQ(diagnosisIds(c.diagnoses.remaining),
              (std::vector<std::string>{"diagnosis.p3", "diagnosis.p1"}));
    EXPECT_EQ(diagnosisIds(c.diagnoses.added),
              (std::vector<std::string>{"diagnosis.z", "diagnosis.y"}));
}

TEST(ScanComparisonJson, WritesFieldsInOrder) {
    auto gone = finding("diagnosis.a", "A", "system");
    // The score gain of 18 counts 36 and the resolved diagnosis 5, which makes the 41 expected
    // below. No problem was resolved, so the summary still says 0.
    auto c = compare(scan(62, {}, {gone}), scan(80, {}, {}));
    // The text is compared whole, so member order counts as well. The finding has no remediation
    // id, and the expected text leaves that member out instead of writing null.
    EXPECT_EQ(json::write(comparison::toJson(c)),
              R"({"schemaVersion":"1.0","previousHealthScore":62,"currentHealthScore":80,)"
              R"("healthScoreDelta":18,"problems":{"resolved":[],"remaining":[],"added":[]},)"
              R"("diagnoses":{"resolved":[{"id":"diagnosis.a","title":"A","status":"problem",)"
              R"("severity":"high","confidence":80,"summary":"","probableCause":"",)"
              R"("userImpact":"","recommendedAction":"","estimatedFixTime":"",)"
              R"("relatedSignalIds":[],"category":"system"}],"remaining":[],"added":[]},)"
              R"("improvementScore":41,"outcome":"improved",)"
              R"("summary":"0 problems resolved. Health score changed by +18."})");
}
