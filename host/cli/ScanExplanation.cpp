/*
 * Writes one analysis to a stream as text, from heading to limitations. writeScanExplanation looks
 * up the label table for the language once and hands it to each section writer, so the sections
 * share one language. hasUsableData then picks the path: score, problems and other findings, or a
 * single statement that there is no score. Limitations come last on both paths when the analysis
 * has a runtime summary. No state is kept between calls; what the caller sees depends on the order
 * of the writes.
 */
#include "ScanExplanation.h"

#include "ScanExplanationTexts.h"
#include "narratives/DiagnosisDisplayText.h"
#include "narratives/ProblemDisplayText.h"
#include "narratives/TemplateText.h"
#include "payload/ScanPayload.h"
#include "text/NumberText.h"

#include <cctype>

namespace telvora::cli {
namespace {

// Each bound belongs to the band above it, and the tests must run from the highest down: 90 is
// healthy, 89.9 needs attention, 55 is degraded and 54.9 is critical. A NaN score fails each
// comparison and so ends up as critical.
std::string_view bandOf(double score, const ScanExplanationTexts& texts) {
    if (score >= 90) return texts.healthy;
    if (score >= 75) return texts.needsAttention;
    if (score >= 55) return texts.degraded;
    return texts.critical;
}

// A severity without a label is shown as it came instead of being hidden. The view then points
// into the argument, so the string must outlive it: pass a field of the result, not a temporary.
std::string_view severityText(const std::string& severity, const ScanExplanationTexts& texts) {
    if (severity == "critical") return texts.severityCritical;
    if (severity == "high") return texts.severityHigh;
    if (severity == "medium") return texts.severityMedium;
    if (severity == "low") return texts.severityLow;
    if (severity == "info" || severity == "none") return texts.severityInfo;
    return severity;
}

// Matching is exact and case-sensitive: "accessDenied" gets its label, while "AccessDenied" would
// be printed raw. That fallback returns a view of the argument, with the same lifetime rule as
// severityText.
std::string_view categoryText(const std::string& category, const ScanExplanationTexts& texts) {
    if (category == "missing") return texts.categoryMissing;
    if (category == "timeout") return texts.categoryTimeout;
    if (category == "accessDenied") return texts.categoryAccessDenied;
    if (category == "unavailable") return texts.categoryUnavailable;
    if (category == "invalidOutput") return texts.categoryInvalidOutput;
    if (category == "executionFailed") return texts.categoryExecutionFailed;
    if (category == "collectorReportedError") return texts.categoryCollectorReportedError;
    return category;
}

// "windows-update" reads "Windows Update", as the page shows collector ids.
std::string collectorTitle(const std::string& collector) {
    std::string title;
    bool wordStart = true;
    for (const char c : collector) {
        if (c == '-') {
            title += ' ';
            wordStart = true;
            continue;
        }
        // The cast to unsigned char is needed because std::toupper is undefined for negative
        // values, which a plain char can hold for bytes outside ASCII.
        title += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        wordStart = false;
    }
    return title;
}

// The heading with its count is printed even for zero problems, followed by the line that says
// there are none, so a reader can tell "nothing found" from "not shown". Problems are numbered
// from 1 in the order of the result; nothing is sorted here.
void writeProblems(const model::AnalysisResult& result, std::string_view language,
                   const ScanExplanationTexts& texts, std::ostream& out) {
    out << '\n' << texts.priorityProblems << " (" << result.problems.size() << ")\n";
    if (result.problems.empty()) out << "  " << texts.noPriorityProblems << '\n';
    int number = 0;
    for (const auto& problem : result.problems) {
        const auto shown = narratives::problemDisplayText(problem, language);
        // The cause comes from the problem's root diagnosis, while title, summary, impact and
        // action come from the problem's own text.
        const auto cause = narratives::diagnosisDisplayText(problem.rootCause, language);
        out << "\n  " << ++number << ". " << shown.title << " ["
            << severityText(problem.severity, texts) << "]\n"
            << "     " << shown.summary << '\n'
            << "     " << texts.cause << texts.labelEnd << cause.probableCause << '\n'
            << "     " << texts.impact << texts.labelEnd << shown.impact << '\n'
            << "     " << texts.action << texts.labelEnd << shown.recommendedAction << '\n'
            << "     " << texts.confidence << texts.labelEnd << text::numberText(problem.confidence)
            << "%\n";
    }
}

// Unlike the priority problems, this section disappears altogether when it is empty, heading
// included.
void writeOtherFindings(const model::AnalysisResult& result, std::string_view language,
                        const ScanExplanationTexts& texts, std::ostream& out) {
    if (result.ungroupedDiagnoses.empty()) return;
    out << '\n' << texts.otherFindings << " (" << result.ungroupedDiagnoses.size() << ")\n";
    for (const auto& diagnosis : result.ungroupedDiagnoses) {
        const auto shown = narratives::diagnosisDisplayText(diagnosis, language);
        out << "  - " << shown.title << " [" << severityText(diagnosis.severity, texts) << "]"
            << texts.labelEnd << shown.recommendedAction << '\n';
    }
}

void writeLimitations(const model::ScanRuntimeSummary& runtime, bool usable,
                      const ScanExplanationTexts& texts, std::ostream& out) {
    // The status decides, not the list: with any other status nothing is printed, even if
    // runtime.limitations has entries.
    if (runtime.status != "completedWithLimitations") return;
    const std::string completed = text::numberText(runtime.completedCollectorCount);
    const std::string expected = text::numberText(runtime.expectedCollectorCount);
    const std::string limited = text::numberText(runtime.limitedCollectorCount);
    // With 9 completed, 12 expected and 3 limited, the English summary reads "9/12 collectors
    // completed; 3 collector(s) reported a limitation." Any confidence value other than
    // "insufficient" is worded as reduced, so a new value would also read that way until it gets a
    // case here.
    out << '\n'
        << texts.limitationsTitle << '\n'
        << "  "
        << narratives::fillTemplate(
               texts.limitationsSummary,
               {{"completed", completed}, {"expected", expected}, {"limited", limited}})
        << "\n  "
        << (runtime.confidence == "insufficient" ? texts.confidenceInsufficient
                                                 : texts.confidenceReduced)
        << '\n';
    // The note explains a score, and a scan without usable data has none.
    if (usable) out << "  " << texts.scoreNote << '\n';
    // The collector id and category are turned into readable labels, but the message is printed as
    // it stands in the result, whatever the chosen language.
    for (const auto& limitation : runtime.limitations)
        out << "  - " << collectorTitle(limitation.collector) << " ("
            << categoryText(limitation.category, texts) << ")" << texts.labelEnd
            << limitation.message << '\n';
}

} // namespace

// The runtime summary is optional and is passed on as it is, so the answer for an analysis without
// one is also left to the payload test.
bool hasUsableData(const model::AnalysisResult& result) {
    return payload::isScanUsable(result.runtime);
}

void writeScanExplanation(const model::AnalysisResult& result, bool simulated,
                          std::string_view language, std::ostream& out) {
    const auto& texts = scanExplanationTexts(language);
    out << texts.heading << " — " << result.computerName << '\n';
    if (simulated) out << texts.simulated << '\n';
    // Asked once and reused below, so the score section and the score note in the limitations
    // cannot disagree.
    const bool usable = hasUsableData(result);
    if (usable) {
        out << '\n'
            << texts.healthScore << texts.labelEnd << text::numberText(result.healthScore)
            << "/100 (" << bandOf(result.healthScore, texts) << ")\n";
        writeProblems(result, language, texts, out);
        writeOtherFindings(result, language, texts, out);
    } else {
        out << '\n'
            << texts.healthScore << texts.labelEnd << texts.healthUnavailable << '\n'
            << texts.scoreUnavailableReason << '\n';
    }
    // Outside the branch on purpose: a scan without usable data needs its limitations most, as
    // they tell why there is no score.
    if (result.runtime) writeLimitations(*result.runtime, usable, texts, out);
}

} // namespace telvora::cli
