/*
 * Lists the computers with stored scans, or the scans of one computer, from the local store. The
 * arguments decide which list is fetched, and the same choice picks the function that prints it.
 * Each printer builds its fixed columns first, then lets two helpers append the optional ones by
 * walking the records and the rows in step. With --json the records are printed unchanged and no
 * table is built.
 */
#include "HistoryCommand.h"

#include "HistoryTable.h"
#include "HistoryTexts.h"
#include "store/ScanHistoryEntry.h"
#include "store/Store.h"

#include <algorithm>
#include <iostream>
#include <optional>

namespace telvora::cli {
namespace {

using Json = nlohmann::ordered_json;

// Numbers as the page writes them: integers without a fraction.
std::string cellOf(const Json& value) {
    // Null, true or false, and nested values have no cell form here and give a dash, just as
    // field() does for a missing key.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    return "—";
}

std::string field(const Json& row, const char* key) {
    const auto found = row.find(key);
    return found == row.end() ? "—" : cellOf(*found);
}

// The simulator's mark as a last column, present only when some row carries it, so a history
// of real scans reads as it always did.
void addSimulatedColumn(std::vector<std::string>& header,
                        std::vector<std::vector<std::string>>& rows, const Json& records,
                        const HistoryTexts& texts) {
    // Needs exactly one row per record, in the same order, because the index is the only link
    // between them.
    bool any = false;
    std::size_t index = 0;
    for (const auto& record : records) {
        if (host::isMarkedSimulated(record)) {
            rows[index].emplace_back(texts.simulated);
            any = true;
        }
        // Counts unmarked records too, so that a mark on the third record lands in the third row.
        ++index;
    }
    if (any) header.emplace_back(texts.endpoint);
}

// Gives "—" when the record names no recorder, the single known name when only one is filled, and
// the language's combined wording when both are.
std::string recorderCell(const Json& record, const HistoryTexts& texts) {
    const auto found = record.find("recordedBy");
    if (found == record.end() || !found->is_object()) return "—";
    const std::string account = found->value("account", ""),
                      computer = found->value("computer", "");
    if (account.empty() || computer.empty()) return account.empty() ? computer : account;
    std::string cell(texts.accountOnComputer);
    // 9 and 10 are the lengths of "{account}" and "{computer}". Each language's text must contain
    // both, since replace() throws when find() has found nothing.
    cell.replace(cell.find("{account}"), 9, account);
    cell.replace(cell.find("{computer}"), 10, computer);
    return cell;
}

// Who stored each scan, as a column present only when some record names it.
void addRecordedByColumn(std::vector<std::string>& header,
                         std::vector<std::vector<std::string>>& rows, const Json& records,
                         const HistoryTexts& texts) {
    // Settled before any row is touched: either every row gets a cell, with a dash where the
    // recorder is missing, or no row does.
    const bool any = std::any_of(records.begin(), records.end(),
                                 [](const Json& record) { return record.contains("recordedBy"); });
    if (!any) return;
    header.emplace_back(texts.recordedBy);
    std::size_t index = 0;
    for (const auto& record : records)
        rows[index++].push_back(recorderCell(record, texts));
}

int printComputers(const Json& computers, const HistoryTexts& texts) {
    if (computers.empty()) {
        std::cout << texts.noScans << '\n';
        return exitOk;
    }
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : computers)
        rows.push_back({field(row, "computerName"), field(row, "latestScore"),
                        field(row, "latestFinishedAt"), field(row, "scanCount"),
                        field(row, "problemCount")});
    // Same order as the cells above; the helpers extend header and rows together.
    std::vector<std::string> header{std::string(texts.computer), std::string(texts.score),
                                    std::string(texts.latestScan), std::string(texts.scans),
                                    std::string(texts.problems)};
    // This must come before the simulated column, which adds a cell to marked rows only. The other
    // way round, the recorder would stand under a different heading in the unmarked rows.
    addRecordedByColumn(header, rows, computers, texts);
    addSimulatedColumn(header, rows, computers, texts);
    writeTextTable(std::cout, header, rows);
    return exitOk;
}

int printHistory(const std::string& computer, const Json& history, const HistoryTexts& texts) {
    if (history.empty()) {
        std::string line(texts.noScansOf);
        // The wording must contain "{computer}", whose length is the 10 replaced here.
        line.replace(line.find("{computer}"), 10, computer);
        std::cout << line << '\n';
        return exitOk;
    }
    std::vector<std::vector<std::string>> rows;
    for (const auto& entry : history)
        rows.push_back({field(entry, "finishedAt"), field(entry, "healthScore"),
                        field(entry, "problemCount"), field(entry, "scanId")});
    std::vector<std::string> header{std::string(texts.finished), std::string(texts.score),
                                    std::string(texts.problems), std::string(texts.scanId)};
    // The column that fills every row goes first here too, so that the cells stay under their
    // headings.
    addRecordedByColumn(header, rows, history, texts);
    addSimulatedColumn(header, rows, history, texts);
    writeTextTable(std::cout, header, rows);
    return exitOk;
}

} // namespace

CliCommand historyCommand() {
    CliCommand command{"history", "[COMPUTER] [--lang en|fr] [--json]",
                       "List the computers with stored scans, or the scans of one computer "
                       "(newest first); --json prints the stored records.",
                       nullptr};
    // Holds a copy of the command for its usage errors, as the lambda outlives the local variable.
    command.run = [command](const std::vector<std::string>& args) {
        // Stays empty unless a name is given, which is what selects the list of all computers.
        std::optional<std::string> computer;
        bool json = false;
        std::string language = "en";
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& arg = args[i];
            if (arg == "--json") {
                json = true;
            } else if (arg == "--lang") {
                if (i + 1 >= args.size() || (args[i + 1] != "en" && args[i + 1] != "fr"))
                    return usageError(command, "--lang must be en or fr.");
                language = args[++i];
            } else if (arg.size() > 1 && arg[0] == '-') {
                // A lone "-" passes this test and is taken as a computer name.
                return usageError(command, "unknown option " + arg + ".");
            } else if (computer) {
                // A second name is refused, not ignored, so the output never silently covers just
                // part of the request.
                return usageError(command, "only one computer can be listed at a time.");
            } else {
                computer = arg;
            }
        }
        auto store = host::Store::openForUser();
        // Fetches one of two differently shaped lists, or carries the open error along as a
        // Result. The store is dereferenced only in the branches where it opened.
        auto listed = !store     ? host::Result<Json>(host::Failure{store.error()})
                      : computer ? (*store)->listScanHistory(*computer)
                                 : (*store)->listHistoryComputers();
        if (!listed) {
            std::cerr << "telvora history: " << listed.error() << '\n';
            return exitFailure;
        }
        // Comes before the texts are chosen, so --lang is checked but changes nothing in the JSON.
        if (json) {
            std::cout << listed->dump(2) << '\n';
            return exitOk;
        }
        const auto& texts = historyTexts(language);
        // Must test the same condition as the query above, since each printer reads the keys of
        // its own list.
        return computer ? printHistory(*computer, *listed, texts) : printComputers(*listed, texts);
    };
    return command;
}

} // namespace telvora::cli
