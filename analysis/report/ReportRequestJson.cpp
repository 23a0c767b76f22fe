/*
 * Turns the JSON of a report request into a ReportInput, including its optional comparison and its
 * remediation sessions. Only the scan object and the generation time are required and throw here
 * when missing; the other members read here fall back to a default when they are absent or of the
 * wrong type. The scan is first stripped of its bulky raw data in place and then handed to the
 * model's reader. The small helpers at the top carry the fallback rules, so the record readers
 * contain hardly any checks of their own.
 */
#include "report/ReportRequestJson.h"

#include "model/RecordJson.h"

#include <algorithm>
#include <stdexcept>

namespace telvora::report {
namespace {

std::string textOr(const json::Value& v, std::string_view key, std::string fallback = {}) {
    const std::string* text = json::findString(v, key);
    return text ? *text : fallback;
}

// A missing or non-numeric member gives 0, which the result cannot tell from a real score of 0.
double numberOr(const json::Value& v, std::string_view key) {
    const json::Value* member = v.find(key);
    return member && member->isNumber() ? member->asNumber() : 0;
}

// Only the JSON boolean true counts; the number 1 and the text "true" both give false.
bool flag(const json::Value& v, std::string_view key) {
    const json::Value* member = v.find(key);
    return member && member->isBool() && member->asBool();
}

// Keeps the JSON type, so 5 stays a number and "5" stays text. Null, arrays and objects give no
// value, just like an absent member.
std::optional<model::EvidenceValue> metricValue(const json::Value& v, std::string_view key) {
    const json::Value* member = v.find(key);
    if (!member) return std::nullopt;
    if (member->isString()) return member->asString();
    if (member->isNumber()) return member->asNumber();
    if (member->isBool()) return member->asBool();
    return std::nullopt;
}

// A missing list gives an empty one, and entries that are not objects are skipped without an
// error.
std::vector<model::Problem> problemList(const json::Value& changes, std::string_view key) {
    std::vector<model::Problem> out;
    if (const json::Array* list = json::findArray(changes, key))
        for (const auto& item : *list)
            if (item.isObject()) out.push_back(model::problemFromJson(item));
    return out;
}

// Edits the request in place and keeps the order of the remaining members. A scan without a
// signals array is left for the model's reader to deal with.
void dropSignalRawData(json::Value& scan) {
    json::Value* signals = scan.find("signals");
    if (!signals || !signals->isArray()) return;
    for (auto& signal : signals->asArray()) {
        if (!signal.isObject()) continue;
        auto& members = signal.asObject();
        members.erase(std::remove_if(members.begin(), members.end(),
                                     [](const json::Member& m) { return m.first == "rawData"; }),
                      members.end());
    }
}

} // namespace

comparison::ScanComparison scanComparisonFromJson(const json::Value& v) {
    comparison::ScanComparison c;
    c.previousHealthScore = numberOr(v, "previousHealthScore");
    c.currentHealthScore = numberOr(v, "currentHealthScore");
    // The change is read as recorded and not worked out from the two scores, so the three numbers
    // agree only if the sender's do.
    c.healthScoreDelta = numberOr(v, "healthScoreDelta");
    if (const json::Value* problems = json::findObject(v, "problems")) {
        c.problems.resolved = problemList(*problems, "resolved");
        c.problems.remaining = problemList(*problems, "remaining");
        c.problems.added = problemList(*problems, "added");
    }
    c.improvementScore = numberOr(v, "improvementScore");
    c.outcome = textOr(v, "outcome");
    c.summary = textOr(v, "summary");
    return c;
}

RemediationSession remediationSessionFromJson(const json::Value& v) {
    RemediationSession s;
    s.sessionId = textOr(v, "sessionId");
    s.remediationId = textOr(v, "remediationId");
    s.mode = textOr(v, "mode");
    s.status = textOr(v, "status");
    s.startedAt = textOr(v, "startedAt");
    if (const std::string* finished = json::findString(v, "finishedAt")) s.finishedAt = *finished;
    // A validation object with no checks still sets the optional, with an empty list and passed
    // false, so it stays distinct from a session that has no validation at all.
    if (const json::Value* validation = json::findObject(v, "validation")) {
        RemediationValidation read;
        read.passed = flag(*validation, "passed");
        if (const json::Array* checks = json::findArray(*validation, "checks"))
            for (const auto& check : *checks)
                if (check.isObject()) read.checks.push_back({flag(check, "passed")});
        s.validation = std::move(read);
    }
    if (const json::Array* metrics = json::findArray(v, "comparison"))
        for (const auto& metric : *metrics) {
            if (!metric.isObject()) continue;
            // The braces fill MetricComparison by position, so this order must follow its fields.
            s.comparison.push_back({textOr(metric, "metricId"), textOr(metric, "label"),
                                    metricValue(metric, "before"), metricValue(metric, "after"),
                                    flag(metric, "changed")});
        }
    if (const json::Value* scans = json::findObject(v, "scanComparison"))
        s.scanComparison = SessionScanComparison{numberOr(*scans, "previousHealthScore"),
                                                 numberOr(*scans, "currentHealthScore"),
                                                 numberOr(*scans, "healthScoreDelta")};
    return s;
}

ReportInput reportInputFromJson(json::Value request) {
    json::Value* scan = request.find("scan");
    if (!scan || !scan->isObject())
        throw std::invalid_argument("The report request needs the scan as a JSON object.");
    // Has to run before analysisResultFromJson below, or the raw data would be read into the
    // records first.
    dropSignalRawData(*scan);
    // This pointer looks into the request, which must stay unchanged until the text is copied
    // further down.
    const std::string* generatedAt = json::findString(request, "generatedAt");
    if (!generatedAt)
        throw std::invalid_argument("The report request needs the generation time as text.");
    ReportInput input;
    input.scan = model::analysisResultFromJson(*scan);
    if (const json::Value* comparison = json::findObject(request, "comparison"))
        input.comparison = scanComparisonFromJson(*comparison);
    // The text is kept as sent, and only exactly "fr" selects French: "fr-FR" gives an English
    // report, as does a missing locale.
    input.language = textOr(request, "locale", "en");
    input.generatedAt = *generatedAt;
    input.simulated = flag(request, "simulated");
    if (const json::Array* sessions = json::findArray(request, "remediationSessions"))
        for (const auto& session : *sessions)
            if (session.isObject())
                input.remediationSessions.push_back(remediationSessionFromJson(session));
    return input;
}

} // namespace telvora::report
