/*
 * Handles the commands that list, open and save report files. Each finds the report directory anew
 * through reportDirectory and passes it to the report functions; a directory that cannot be
 * determined fails the command. Apart from the PDF settings, nothing here uses HostServices, so
 * these commands do not depend on the store.
 */
#include "../reports/PdfExport.h"
#include "../reports/ReportDirectory.h"
#include "../reports/ReportFiles.h"
#include "CommandHandlers.h"

namespace telvora::host {
namespace {

// Opening has no value to return, so JSON null stands for success.
CommandOutcome nullWhenDone(const Result<std::monostate>& done) {
    if (!done) return Failure{done.error()};
    return nlohmann::ordered_json(nullptr);
}

CommandOutcome textOrFailure(const Result<std::string>& text) {
    if (!text) return Failure{text.error()};
    return nlohmann::ordered_json(*text);
}

} // namespace

CommandOutcome listTelvoraReports(HostServices&, const CommandArguments&) {
    auto directory = reportDirectory();
    if (!directory) return Failure{directory.error()};
    return listReports(*directory);
}

// Only the type of path is checked in this handler; it goes to openReport together with the
// directory.
CommandOutcome openTelvoraReport(HostServices&, const CommandArguments& arguments) {
    auto path = arguments.requiredString("path");
    if (!path) return Failure{path.error()};
    auto directory = reportDirectory();
    if (!directory) return Failure{directory.error()};
    return nullWhenDone(openReport(*directory, *path));
}

CommandOutcome openTelvoraReportsFolder(HostServices&, const CommandArguments&) {
    auto directory = reportDirectory();
    if (!directory) return Failure{directory.error()};
    return nullWhenDone(openReportsFolder(*directory));
}

CommandOutcome saveTelvoraReport(HostServices&, const CommandArguments& arguments) {
    auto fileName = arguments.requiredString("fileName");
    if (!fileName) return Failure{fileName.error()};
    auto content = arguments.requiredString("content");
    if (!content) return Failure{content.error()};
    auto directory = reportDirectory();
    if (!directory) return Failure{directory.error()};
    return textOrFailure(saveHtmlReport(*directory, *fileName, *content));
}

// Listed as asynchronous in the command table, so exports can overlap each other and the
// synchronous commands. All it takes from the services is pdfSettings, which is set in their
// constructor and only read afterwards.
CommandOutcome saveTelvoraPdfReport(HostServices& services, const CommandArguments& arguments) {
    auto fileName = arguments.requiredString("fileName");
    if (!fileName) return Failure{fileName.error()};
    auto content = arguments.requiredString("content");
    if (!content) return Failure{content.error()};
    auto directory = reportDirectory();
    if (!directory) return Failure{directory.error()};
    return textOrFailure(savePdfReport(*directory, *fileName, *content, services.pdfSettings()));
}

} // namespace telvora::host
