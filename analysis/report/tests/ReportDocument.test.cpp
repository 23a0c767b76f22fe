/*
 * Runs the report from end to end and checks the HTML it yields. Most tests go through the text
 * API: payload files are analysed, two results are compared, and the pieces are joined into one
 * JSON request. Others build the input directly, to reach values a real scan would hardly give.
 * Expectations are mostly lists of fragments that must follow one another, so they fix both the
 * wording and the order of the sections. The last tests cover the file names and the refusal of
 * incomplete requests.
 */
#include "api/EngineApi.h"
#include "model/RecordJson.h"
#include "report/BuildReport.h"
#include "report/ReportRequestJson.h"
#include "json/JsonParse.h"
#include "json/JsonWrite.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace telvora::report {
namespace {

// A fixed analysis time keeps the results independent of the day the tests run.
constexpr const char* kNow = "2024-05-01T10:05:00Z";

std::string readFile(const std::string& path) {
    // Binary mode hands the bytes over unchanged, without newline conversion. A file that cannot
    // be opened gives an empty string here, and no error of its own.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string analysisOf(const std::string& payloadPath) {
    const auto response = api::analyzePayloadText(readFile(payloadPath), "", kNow);
    // ASSERT_TRUE would not compile in a function that returns a value. EXPECT_TRUE records the
    // failure with the engine's message and lets the function return.
    EXPECT_TRUE(response.ok) << response.text;
    return response.text;
}

std::string fixture(const char* name) {
    // The directory is a macro set by the build, so the tests do not depend on the working
    // directory.
    return std::string(TELVORA_FIXTURES_DIR) + "/" + name;
}

std::string rootCauseFixture(const char* name) {
    // Reaches the root cause fixtures by a path relative to this module's own, so the two
    // directories must keep their places.
    return std::string(TELVORA_FIXTURES_DIR) + "/../rootcause/tests/fixtures/" + name;
}

// Sessions as the page stores them: a component store repair validated by a rescan, an older
// run of the same repair, a preview, and a failed cleanup whose checks all passed.
constexpr const char* kSessions = R"([
  {"schemaVersion":"1.0","sessionId":"a","remediationId":"componentStore.restoreHealth",
   "targetComputerName":"PC-01","mode":"execute","status":"succeeded","phase":"completed",
   "startedAt":"2024-05-01T09:00:00Z","finishedAt":"2024-05-01T09:20:00Z",
   "validation":{"passed":true,"checks":[{"id":"c1","label":"State","passed":true},
                                         {"id":"c2","label":"Scan","passed":false}]},
   "comparison":[
     {"metricId":"componentStore.healthState","label":"Component store health state",
      "before":"Repairable","after":"Healthy","changed":true,"improved":true},
     {"metricId":"storage.systemDriveFreeSpace","label":"System drive free space did not decrease",
      "before":20,"after":20,"changed":false,"improved":false}],
   "improvementScore":40,"summary":"done",
   "scanComparison":{"previousHealthScore":76,"currentHealthScore":97,"healthScoreDelta":21}},
  {"sessionId":"older","remediationId":"componentStore.restoreHealth","mode":"execute",
   "status":"failed","startedAt":"2024-04-01T09:00:00Z","finishedAt":"2024-04-01T09:20:00Z"},
  {"sessionId":"preview","remediationId":"network.renewIpConfiguration","mode":"dry_run",
   "status":"preview_ready","startedAt":"2024-05-01T09:30:00Z"},
  {"sessionId":"b","remediationId":"storage.cleanupTemporaryFiles","mode":"execute",
   "status":"failed","startedAt":"2024-05-01T08:00:00Z","finishedAt":"2024-05-01T08:05:00Z",
   "validation":{"passed":true,"checks":[{"id":"c1","label":"Space","passed":true}]},
   "comparison":[]}
])";

std::string richRequest(const char* locale) {
    // The earlier scan, with a score of 76 and the problems that the later one no longer has.
    const std::string previous =
        analysisOf(rootCauseFixture("component-store-blocks-update.payload.json"));
    // The scan being reported, with a score of 89. Together the two give the +13 and the two
    // resolved problems expected below.
    const std::string current = analysisOf(fixture("realistic-workstation.payload.json"));
    const auto comparison = api::compareResultsText(previous, current);
    EXPECT_TRUE(comparison.ok) << comparison.text;
    // The scan, the comparison and the sessions are JSON already and go in without quotes; only
    // the locale is wrapped in them. The locale is inserted unescaped, so it has to be a plain
    // word.
    return std::string(R"({"scan":)") + current + R"(,"comparison":)" + comparison.text +
           R"(,"locale":")" + locale + R"(","generatedAt":"2024-05-01T10:20:30.123Z",)" +
           R"("remediationSessions":)" + kSessions + "}";
}

std::string reportHtml(const std::string& request) {
    const auto response = api::buildReportText(request);
    EXPECT_TRUE(response.ok) << response.text;
    const auto answer = json::parse(response.text);
    const auto* html = json::findString(answer, "html");
    // A response without html gives an empty page, so the caller's searches fail instead of a null
    // pointer being read.
    return html ? *html : std::string();
}

// Every text appears, each after the one before it.
void expectInOrder(const std::string& html, const std::vector<std::string>& texts) {
    std::size_t from = 0;
    for (const auto& text : texts) {
        const std::size_t at = html.find(text, from);
        // Stops at the first missing text, since the offset for the later ones would mean nothing.
        // The ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(at, std::string::npos) << "missing after offset " << from << ": " << text;
        // Continues after the match, so a text listed twice needs two occurrences.
        from = at + text.size();
    }
}

std::size_t occurrences(const std::string& html, const std::string& text) {
    std::size_t count = 0;
    // Advances by one character, so overlapping matches would count too.
    for (std::size_t at = html.find(text); at != std::string::npos; at = html.find(text, at + 1))
        ++count;
    return count;
}

TEST(ReportDocument, EnglishReportOfARealisticScan) {
    // The fragments follow the page from top to bottom. Short ones such as "Before" or ">0<" occur
    // in several places and are only tied to the right one by their neighbours, so a new entry
    // belongs exactly where its text appears. The request gives 10:20 UTC and the page is expected
    // to show 12:20 PM, so dates appear two hours ahead of UTC in May.
    const std::string html = reportHtml(richRequest("en"));
    expectInOrder(
        html,
        {
            "<!DOCTYPE html>",
            "<html lang=\"en\">",
            "<meta charset=\"UTF-8\">",
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">",
            "<title>Windows Diagnostic Report — PC-01</title>",
            "<style>",
            "@media print",
            "</style>",
            "<div class=\"brand\">Telvora Vuze · Endpoint Intelligence</div>",
            "<h1>Windows Diagnostic Report</h1>",
            // Held at 89 by a live high finding (a repeatedly crashing application).
            "<p class=\"subtitle\">PC-01 · Needs attention</p>",
            "<strong>Generated</strong>May 1, 2024, 12:20 PM",
            "<strong>Target</strong>localhost",
            "<strong>Scan ID</strong>scan-2024-05-01T10-00-00-PC-01",
            "<strong>Duration</strong>72.3s",
            "Health score",
            ">89<",
            "Needs attention",
            "Held below Healthy by: Contoso Mail.exe is repeatedly crashing or hanging",
            "<h2>Executive summary</h2>",
            "0 priority problems and 8 other findings require attention. Endpoint health improved "
            "since the previous scan.",
            "Priority problems",
            ">0<",
            "Other findings",
            ">8<",
            "Signals",
            ">28<",
            "Fixes available",
            ">1<",
            "<h2>Health by domain</h2>",
            "Telvora-interpreted health · based on active diagnoses rather than isolated raw "
            "signals",
            "<h2>Before / After</h2>",
            "<strong>Improvement confirmed</strong> · Health score change +13",
            "Before",
            "76/100",
            "After",
            "89/100",
            "Problems resolved",
            ">2<",
            "New problems",
            ">0<",
            "bar-fill bar-unknown\" style=\"width:76%\"",
            "<div class=\"bar-fill bar-warning\" style=\"width:89%\"",
            "<div class=\"change-list\">",
            "Problems resolved",
            "<li>",
            "New problems",
            "<p>None</p>",
            "<h2>Remediation performed</h2>",
            "Proof of remediation based on Telvora validation and before/after scans.",
            // Newest first; the English title is the id when the scan has no plan for it.
            "<h3>componentStore.restoreHealth</h3><span class=\"badge status-ok\">Fix "
            "validated</span>",
            "May 1, 2024, 11:20 AM · Validation 1/2",
            "<strong>Health score: 76 → 97 (+21)</strong><br>Component store health state: "
            "Repairable → Healthy</div>",
            // A failed run whose validation passed still counts as validated.
            "<h3>Clean safe temporary files</h3>",
            "<span class=\"badge status-ok\">Fix validated</span>",
            "May 1, 2024, 10:05 AM · Validation 1/1",
            "<strong>No post-fix scan recorded</strong></div>",
            "<h2>Priority problems</h2>",
            "<p>No priority root cause was detected.</p>",
            "<h2>Other findings</h2>",
            "<li><strong>Contoso Mail.exe is repeatedly crashing or hanging</strong><br>",
            "<h2>Collected technical signals</h2>",
            "Raw technical evidence retained for investigation.",
            "<div class=\"module\"><strong>Applications</strong>",
            "<footer class=\"footer\">Report generated locally by Telvora Vuze.",
            "</html>",
        });
    // Four sessions are sent and two are shown: the older run is replaced by the newer one and the
    // preview was never executed. The closing quote keeps "remediation-head" and its like out of
    // the count.
    EXPECT_EQ(occurrences(html, "class=\"remediation\""), 2u);
    // The page has to work as a single file, without scripts or anything loaded from elsewhere.
    // The search for "http" covers the visible text too, so a fixture that brings in a web address
    // would fail here.
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("http"), std::string::npos);
    EXPECT_EQ(html.find("src="), std::string::npos);
    // The bars stop at the eight weakest domains, while the appendix lists all fourteen sources of
    // the same scan.
    EXPECT_EQ(occurrences(html, "<div class=\"domain\">"), 8u);
    EXPECT_EQ(occurrences(html, "<div class=\"module\">"), 14u);
}

TEST(ReportDocument, FrenchReportOfARealisticScan) {
    // Same data as the English test, so only wording and formats may differ. The remediation
    // titles are translated here, even the one that appears as a bare id in English.
    const std::string html = reportHtml(richRequest("fr"));
    expectInOrder(
        html,
        {
            "<html lang=\"fr\">",
            "<title>Rapport de diagnostic Windows — PC-01</title>",
            "<h1>Rapport de diagnostic Windows</h1>",
            "<p class=\"subtitle\">PC-01 · À surveiller</p>",
            "<strong>Généré le</strong>1 mai 2024, 12:20",
            "<strong>Cible</strong>localhost",
            "<strong>ID du scan</strong>",
            "<strong>Durée</strong>72.3s",
            "Score de santé",
            "<h2>Synthèse</h2>",
            "0 problème prioritaire et 8 autres constats nécessitent une attention. L’état du "
            "poste "
            "s’est amélioré depuis le scan précédent.",
            "Problèmes prioritaires",
            "Autres constats",
            "Signaux",
            "Corrections disponibles",
            "<h2>Santé par domaine</h2>",
            "<h2>Avant / Après</h2>",
            "<strong>Amélioration confirmée</strong> · Évolution du score +13",
            "<h2>Corrections exécutées</h2>",
            "<h3>Réparer le magasin de composants Windows</h3><span class=\"badge status-ok\">"
            "Correction validée</span>",
            "1 mai 2024, 11:20 · Validation 1/2",
            "<strong>Score de santé: 76 → 97 (+21)</strong><br>État du magasin de composants: "
            "réparable → sain</div>",
            "<h3>Nettoyer les fichiers temporaires sûrs</h3>",
            "<strong>Aucun scan après correction enregistré</strong>",
            "<h2>Problèmes prioritaires</h2>",
            "<p>Aucune cause racine prioritaire détectée.</p>",
            "<h2>Autres constats</h2>",
            "<h2>Signaux techniques collectés</h2>",
            "<div class=\"module\"><strong>Magasin de composants</strong>",
            "signaux · ",
            "avertissements · ",
            "<footer class=\"footer\">Rapport généré localement par Telvora Vuze.",
        });
    // The English title must not survive anywhere, neither in the head nor in the body.
    EXPECT_EQ(html.find("Windows Diagnostic Report"), std::string::npos);
}

TEST(ReportDocument, ProblemCardsInTheScansOrder) {
    // A fixture that yields two problems, as the realistic workstation has none and so produces no
    // cards.
    const std::string scan =
        analysisOf(rootCauseFixture("stale-failures-weaken-links.payload.json"));
    // Neither comparison nor sessions are sent, which leads to the "Baseline captured" and "No
    // remediation executed" texts. A generation time that is not a date is shown as it was given.
    const auto input = reportInputFromJson(
        json::parse(R"({"scan":)" + scan + R"(,"locale":"en","generatedAt":"soon"})"));
    // Guards the loop below: with no problems it would expect nothing and pass.
    ASSERT_EQ(input.scan.problems.size(), 2u);
    const std::string html = buildReport(input);
    std::vector<std::string> expected = {
        "<strong>Generated</strong>soon", "<h2>Before / After</h2>",
        "<strong>Baseline captured</strong><p>This scan will be used",
        "<strong>No remediation executed for this report</strong>"};
    // The expected fragments are taken from the parsed scan in its own order, so the cards may not
    // be sorted again on the page.
    for (const auto& problem : input.scan.problems) {
        expected.push_back("<span class=\"badge severity-" + problem.severity + "\">");
        expected.push_back("<h3 class=\"problem-title\">");
        // Written by the JSON writer, so that the number has the same form as on the page, without
        // padding zeros.
        expected.push_back("<strong>" + json::write(json::Value(problem.confidence)) +
                           "%</strong>Confidence");
        expected.push_back("<dt>Impact</dt>");
        expected.push_back("<dt>Recommended action</dt>");
        expected.push_back("<dt>Estimated time</dt>");
    }
    expected.push_back("<h2>Other findings</h2>");
    expectInOrder(html, expected);
}

TEST(ReportDocument, ScanWithoutSignalsOrFindings) {
    model::AnalysisResult scan;
    // Contains every character that needs escaping in text or in a quoted attribute, apart from
    // the apostrophe. The name appears in the title, the subtitle and the target line.
    scan.computerName = "PC & <\"Ops\">";
    scan.target.computerName = scan.computerName;
    // 1.25 s lies halfway between two tenths and must be rounded up to 1.3.
    scan.durationMs = 1250;
    scan.healthScore = 100;
    comparison::ScanComparison regression;
    // Out of range on purpose: the bar has to stop at 100 %.
    regression.previousHealthScore = 120; // bars stay within 0..100
    regression.currentHealthScore = 100;
    regression.healthScoreDelta = -20;
    // "de" is not a supported language, and the page is expected in English. The empty list at the
    // end means no remediation sessions.
    ReportInput input{scan, regression, "de", "2024-05-01T10:20:30.123Z", {}};
    const std::string html = buildReport(input);
    expectInOrder(html,
                  {
                      "<html lang=\"en\">",
                      "<title>Windows Diagnostic Report — PC &amp; &lt;&quot;Ops&quot;&gt;</title>",
                      "<p class=\"subtitle\">PC &amp; &lt;&quot;Ops&quot;&gt; · Healthy</p>",
                      "<strong>Target</strong>PC &amp; &lt;&quot;Ops&quot;&gt;",
                      "<strong>Duration</strong>1.3s",
                      "No priority issue was detected during this scan.",
                      "<strong>Regression detected</strong> · Health score change -20",
                      "<div class=\"bar-fill bar-unknown\" style=\"width:100%\"",
                      "<p>No priority root cause was detected.</p>",
                      "<div class=\"module\"><strong>No signals available</strong></div>",
                  });
    // Without signals there are no domains, and without findings there is nothing to list, so
    // these sections are absent altogether. Priority problems and the appendix stay and say that
    // they are empty.
    EXPECT_EQ(html.find("class=\"visual-panel\""), std::string::npos);
    EXPECT_EQ(html.find("class=\"change-list\""), std::string::npos);
    EXPECT_EQ(html.find("Other findings</h2>"), std::string::npos);
    // Equal positions mean that the first "PC &" in the page, the one in the title, is already the
    // escaped form.
    EXPECT_EQ(html.find("PC &"), html.find("PC &amp;"));
}

TEST(ReportDocument, SimulatedScanSaysSoUnderTheTitleAndOnlyThen) {
    // Left without its closing brace, so that each case below can add members before closing it.
    const std::string scan =
        R"({"scan":{"computerName":"PC-01","finishedAt":"2024-05-01T10:20:30.123Z"},)"
        R"("generatedAt":"2024-05-01T10:20:30.123Z")";
    const struct {
        const char* locale;
        const char* title;
        const char* note;
    } languages[] = {
        {"en", "Windows Diagnostic Report", "Simulated endpoint: no Windows computer was scanned."},
        {"fr", "Rapport de diagnostic Windows",
         "Poste simulé : aucun ordinateur Windows n’a été analysé."},
    };
    for (const auto& language : languages) {
        // Names the language in any failure message of this round.
        SCOPED_TRACE(language.locale);
        const std::string html =
            reportHtml(scan + R"(,"locale":")" + language.locale + R"(","simulated":true})");
        // Fixes the place of the note: after the title and before the subtitle.
        expectInOrder(html, {std::string("<h1>") + language.title + "</h1>",
                             std::string("<p class=\"simulated-note\">") + language.note + "</p>",
                             "<p class=\"subtitle\">PC-01 · "});
        // In order and only once, so that no other section repeats it.
        EXPECT_EQ(occurrences(html, language.note), 1u);
    }
    // Absent, false or not a boolean: the report of a real scan, unchanged.
    const std::string real = reportHtml(scan + "}");
    // Searches for the whole tag, because the class name alone could also occur in the inlined
    // style sheet.
    EXPECT_EQ(real.find("<p class=\"simulated-note\">"), std::string::npos);
    // Only the JSON value true marks a simulated scan; the string "true" and the number 1 do not.
    // Comparing whole pages shows that such values change nothing else either.
    for (const char* mark : {R"("simulated":false)", R"("simulated":"true")", R"("simulated":1)"})
        EXPECT_EQ(reportHtml(scan + "," + mark + "}"), real) << mark;
}

TEST(ReportApi, AnswersTheDocumentAndBothFileNames) {
    // An explicit null for the comparison counts as no earlier scan, so the page says "Baseline
    // captured".
    const auto response = api::buildReportText(
        R"({"scan":{"computerName":"PC 01","finishedAt":"2024-05-01T10:20:30.123Z"},)"
        R"("comparison":null,"locale":"en","generatedAt":"2024-05-01T10:20:30.123Z"})");
    ASSERT_TRUE(response.ok) << response.text;
    const auto answer = json::parse(response.text);
    // Has to stop the test here, as the next line reads through the pointer.
    ASSERT_NE(json::findString(answer, "html"), nullptr);
    EXPECT_NE(json::findString(answer, "html")->find("Baseline captured"), std::string::npos);
    // The space in the computer name, the colons and the point before the milliseconds all become
    // hyphens, and the final Z is dropped. The time stays in UTC, unlike the dates on the page,
    // and the locale closes the name. The PDF differs only in its extension.
    EXPECT_EQ(*json::findString(answer, "fileName"),
              "Telvora_PC-01_2024-05-01T10-20-30-123_en.html");
    EXPECT_EQ(*json::findString(answer, "pdfFileName"),
              "Telvora_PC-01_2024-05-01T10-20-30-123_en.pdf");
}

TEST(ReportApi, RefusesIncompleteRequestsWithAMessage) {
    // Each request fails at a different step: unreadable text, JSON that is no object, no scan, no
    // generation time, and a generation time of the wrong type. An empty scan object is enough to
    // get past the scan check. A number as time gets the same message as a missing one.
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "Unable to read the report request"},
        {"[]", "The report request must be a JSON object."},
        {R"({"generatedAt":"2024-05-01T10:00:00Z"})", "needs the scan"},
        {R"({"scan":{},"locale":"en"})", "needs the generation time"},
        {R"({"scan":{},"generatedAt":5})", "needs the generation time"},
    };
    for (const auto& [request, message] : cases) {
        const auto response = api::buildReportText(request);
        EXPECT_FALSE(response.ok) << request;
        // Looks for a fragment, so the rest of the message can be reworded freely.
        EXPECT_NE(response.text.find(message), std::string::npos) << response.text;
    }
}

} // namespace
} // namespace telvora::report
