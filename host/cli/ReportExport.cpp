/*
 * Makes a report out of JSON pieces: it checks each piece, joins them into one request text, has
 * the engine build the HTML, saves that as PDF or HTML and records the report in the user's store.
 * Failures up to and including the save are returned to the caller. Recording comes last and only
 * warns, so a report already on disk still counts as a success.
 */
#include "ReportExport.h"

#include "api/EngineApi.h"
#include "platform/Environment.h"
#include "platform/PathText.h"
#include "reports/PdfExport.h"
#include "reports/ReportDirectory.h"
#include "reports/ReportFiles.h"
#include "store/Store.h"
#include "text/IsoDate.h"

#include <nlohmann/json.hpp>

#include <iostream>

namespace telvora::cli {
namespace {

using Json = nlohmann::ordered_json;

// The pieces are put into the request as they are; each must be one JSON value, so that a
// file cannot reshape the request around it.
std::optional<std::string> notOneValue(const std::string& text, const char* what) {
    if (Json::accept(text)) return std::nullopt;
    return std::string("The ") + what + " is not valid JSON.";
}

// Relies on exportReport having accepted analysisJson already, since the parse here would throw on
// invalid text.
void recordReport(const std::string& path, const ReportExportRequest& request) {
    auto store = host::Store::openForUser();
    // A store that does not open is turned into a failed result, so the single check below reports
    // both kinds of failure.
    auto recorded = store ? (*store)->recordReport(path, Json::parse(request.analysisJson),
                                                   request.locale, request.simulated)
                          : host::Result<Json>(host::Failure{store.error()});
    if (!recorded)
        std::cerr << "telvora: the report was saved but not recorded: " << recorded.error() << '\n';
}

} // namespace

host::Result<std::string> exportReport(const ReportExportRequest& request) {
    if (auto problem = notOneValue(request.analysisJson, "analysis result"))
        return host::Failure{*problem};
    if (request.comparisonJson)
        if (auto problem = notOneValue(*request.comparisonJson, "comparison"))
            return host::Failure{*problem};
    if (auto problem = notOneValue(request.sessionsJson, "remediation session list"))
        return host::Failure{*problem};

    const std::string generatedAt =
        text::formatIsoUtc(static_cast<std::int64_t>(host::currentTimeMs()));
    // Joined as text so that the pieces reach the engine exactly as given. Without a comparison
    // the request begins {"scan":...,"comparison":null,"locale":"en". The locale and the time are
    // plain strings, so dump() adds their quotes and escapes.
    const std::string reportRequest = "{\"scan\":" + request.analysisJson +
                                      ",\"comparison\":" + request.comparisonJson.value_or("null") +
                                      ",\"locale\":" + Json(request.locale).dump() +
                                      ",\"generatedAt\":" + Json(generatedAt).dump() +
                                      ",\"remediationSessions\":" + request.sessionsJson +
                                      ",\"simulated\":" + (request.simulated ? "true" : "false") +
                                      "}";
    const auto built = api::buildReportText(reportRequest);
    if (!built.ok) return host::Failure{built.text};
    // Parsed only after the check on ok, because a failed build puts its error message in the same
    // text field.
    const Json report = Json::parse(built.text);
    const std::string html = report["html"].get<std::string>();

    std::filesystem::path directory;
    std::string fileName;
    if (request.out) {
        // A bare file name has an empty parent path: "r.pdf" is split into "." and "r.pdf", while
        // "out/r.pdf" is split into "out" and "r.pdf".
        directory = request.out->parent_path().empty() ? std::filesystem::path(".")
                                                       : request.out->parent_path();
        fileName = host::utf8FromPath(request.out->filename());
    } else {
        auto reports = host::reportDirectory();
        if (!reports) return host::Failure{reports.error()};
        directory = *reports;
        fileName = report[request.pdf ? "pdfFileName" : "fileName"].get<std::string>();
    }
    // The format follows request.pdf, not the extension of the name given in out.
    auto saved = request.pdf ? host::savePdfReport(directory, fileName, html)
                             : host::saveHtmlReport(directory, fileName, html);
    if (!saved) return saved;
    recordReport(*saved, request);
    return saved;
}

} // namespace telvora::cli
