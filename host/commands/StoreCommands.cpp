/*
 * Handles the commands on saved scans, settings, report records and remediation sessions, nearly
 * all of them through this user's store. A handler reads its arguments, then asks HostServices for
 * the store, which may open it, and passes the outcome on as JSON, null or a Failure. Because
 * arguments come first, a wrong one is reported without opening the store. listReportsLibrary
 * joins the store's records with the report files, and getAppVersion uses neither.
 */
#include "CommandHandlers.h"

#include "../reports/ReportDirectory.h"
#include "../reports/ReportFiles.h"
#include "ReportsRegistry.h"

namespace telvora::host {
namespace {

// For calls that only write: JSON null tells the page that the write succeeded. The unnamed
// namespace keeps it apart from the function of the same name in ReportCommands.cpp.
CommandOutcome nullWhenDone(const Result<std::monostate>& done) {
    if (!done) return Failure{done.error()};
    return nlohmann::ordered_json(nullptr);
}

// The value leaves the Result by move, so T must be a type ordered_json can be built from.
template <class T> CommandOutcome jsonOrFailure(Result<T> outcome) {
    if (!outcome) return Failure{outcome.error()};
    return nlohmann::ordered_json(std::move(*outcome));
}

} // namespace

CommandOutcome saveScan(HostServices& services, const CommandArguments& arguments) {
    auto result = arguments.requiredObject("result");
    if (!result) return Failure{result.error()};
    // Missing and null both give false, so a scan counts as simulated only when the page says so;
    // the text "false" is refused as a wrong type.
    auto simulated = arguments.optionalBoolean("simulated", false);
    if (!simulated) return Failure{simulated.error()};
    auto store = services.store();
    if (!store) return Failure{store.error()};
    return nullWhenDone((*store)->saveScan(*result, *simulated));
}

CommandOutcome loadLatestScan(HostServices& services, const CommandArguments& arguments) {
    auto computerName = arguments.requiredString("computerName");
    if (!computerName) return Failure{computerName.error()};
    auto store = services.store();
    if (!store) return Failure{store.error()};
    auto latest = (*store)->loadLatestScan(*computerName);
    if (!latest) return Failure{latest.error()};
    // The Result holds an optional: finding no scan is a success with JSON null, while a failed
    // read has already returned its error above.
    return latest->value_or(nlohmann::ordered_json(nullptr));
}

CommandOutcome listScanHistory(HostServices& services, const CommandArguments& arguments) {
    auto computerName = arguments.requiredString("computerName");
    if (!computerName) return Failure{computerName.error()};
    auto store = services.store();
    if (!store) return Failure{store.error()};
    return jsonOrFailure((*store)->listScanHistory(*computerName));
}

CommandOutcome listHistoryComputers(HostServices& services, const CommandArguments&) {
    auto store = services.store();
    if (!store) return Failure{store.error()};
    return jsonOrFailure((*store)->listHistoryComputers());
}

CommandOutcome getStoreStatus(HostServices& services, const CommandArguments&) {
    auto store = services.store();
    if (!store) return Failure{store.error()};
    // status() already converts to CommandOutcome, so it needs no helper.
    return (*store)->status();
}

CommandOutcome getUiSettings(HostServices& services, const CommandArguments&) {
    auto store = services.store();
    if (!store) return Failure{store.error()};
    return jsonOrFailure((*store)->uiSettings());
}

CommandOutcome setUiSetting(HostServices& services, const CommandArguments& arguments) {
    auto key = arguments.requiredString("key");
    if (!key) return Failure{key.error()};
    // Values are strings only: "true" passes, while the JSON boolean true is refused before the
    // store is asked for.
    auto value = arguments.requiredString("value");
    if (!value) return Failure{value.error()};
    auto store = services.store();
    if (!store) return Failure{store.error()};
    return nullWhenDone((*store)->setUiSetting(*key, *value));
}

CommandOutcome recordReport(HostServices& services, const CommandArguments& arguments) {
    auto path = arguments.requiredString("path");
    if (!path) return Failure{path.error()};
    auto result = arguments.requiredObject("result");
    if (!result) return Failure{result.error()};
    // Missing and null both end as "en" below; an empty string is kept as given.
    auto locale = arguments.optionalString("locale");
    if (!locale) return Failure{locale.error()};
    auto simulated = arguments.optionalBoolean("simulated", false);
    if (!simulated) return Failure{simulated.error()};
    auto store = services.store();
    if (!store) return Failure{store.error()};
    return jsonOrFailure(
        (*store)->recordReport(*path, *result, locale->value_or("en"), *simulated));
}

// Unlike listReportsLibrary, this fails when the store cannot be opened or read, so the page can
// tell an error from an empty registry.
CommandOutcome readReportsRegistry(HostServices& services, const CommandArguments&) {
    auto store = services.store();
    if (!store) return Failure{store.error()};
    return jsonOrFailure((*store)->readReportsRegistry());
}

CommandOutcome listReportsLibrary(HostServices& services, const CommandArguments&) {
    // The files are the base of the list, so a failure to find or read the directory rejects the
    // command.
    auto directory = reportDirectory();
    if (!directory) return Failure{directory.error()};
    auto files = listReports(*directory);
    if (!files) return Failure{files.error()};
    // The registry only adds context: without it, the files are still listed.
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    // A failed open or read leaves records as the empty array set above, and the join still runs.
    if (auto store = services.store())
        if (auto read = (*store)->readReportsRegistry()) records = std::move(*read);
    return joinReportsWithFiles(*files, records);
}

CommandOutcome listRemediationSessions(HostServices& services, const CommandArguments& arguments) {
    auto computerName = arguments.requiredString("computerName");
    if (!computerName) return Failure{computerName.error()};
    auto store = services.store();
    if (!store) return Failure{store.error()};
    return jsonOrFailure((*store)->listRemediationSessions(*computerName));
}

CommandOutcome saveRemediationSession(HostServices& services, const CommandArguments& arguments) {
    // Only the outer type is checked here: a list or a string is refused, but the handler looks at
    // none of the object's members.
    auto session = arguments.requiredObject("session");
    if (!session) return Failure{session.error()};
    auto store = services.store();
    if (!store) return Failure{store.error()};
    return nullWhenDone((*store)->saveRemediationSession(*session));
}

// Needs no store and no arguments, so it answers even when the store cannot be opened.
CommandOutcome getAppVersion(HostServices&, const CommandArguments&) {
    return nlohmann::ordered_json(TELVORA_VERSION);
}

} // namespace telvora::host
