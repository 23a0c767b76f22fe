/*
 * Runs the collector scripts on this computer, prints a line for each as it ends, then feeds their
 * results to the engine as one payload. A shared context gathers times, the PowerShell path and
 * the computer name; it must be filled before the payload and the JSON record are built from it.
 * The language changes the printed lines, and the exit code depends on both the scripts and the
 * engine.
 */
#include "DoctorCommand.h"

#include "ScanExplanationTexts.h"
#include "doctor/DoctorRecord.h"
#include "doctor/DoctorRun.h"
#include "platform/Environment.h"
#include "platform/PathText.h"
#include "powershell/PowerShellLocator.h"
#include "runtime/RuntimeMaterializer.h"
#include "text/IsoDate.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace telvora::cli {
namespace {

using doctor::Outcome;
using doctor::ScriptRecord;

// The views point at string literals, so they stay valid for the whole run.
struct DoctorTexts {
    std::string_view completed, limited, failed;
    std::string_view summary; // {scripts}, {completed}, {limited}, {failed}
    std::string_view engineRefused;
};

const DoctorTexts& doctorTexts(std::string_view language) {
    static const DoctorTexts english{"completed", "limited", "failed",
                                     "{scripts} scripts: {completed} completed, {limited} "
                                     "limited, {failed} failed.",
                                     "The engine could not analyse the collector results: "};
    static const DoctorTexts french{"terminé", "limité", "échoué",
                                    "{scripts} scripts : {completed} terminés, {limited} "
                                    "limités, {failed} en échec.",
                                    "Le moteur n’a pas pu analyser les résultats des "
                                    "collecteurs : "};
    // Any language other than fr gets English.
    return language == "fr" ? french : english;
}

// Replaces the first occurrence only, which is enough because each summary names a placeholder
// once. Text without the key comes back unchanged.
std::string replaced(std::string text, std::string_view key, std::size_t value) {
    if (const auto at = text.find(key); at != std::string::npos)
        text.replace(at, key.size(), std::to_string(value));
    return text;
}

std::string seconds(std::chrono::milliseconds duration) {
    char text[32];
    // One decimal: 1,340 ms prints as 1.3 s.
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(duration.count()) / 1000.0);
    return text;
}

// What is wrong, in one short sentence: the first problem, or the first limitation.
std::string whatIsWrong(const ScriptRecord& record) {
    // Problems come before limitations, since they weigh more. Empty text means there is nothing
    // to add to the line.
    if (!record.problems.empty()) return record.problems.front();
    if (record.limitations.empty()) return {};
    const auto& limitation = record.limitations.front();
    // A missing category or message reads as empty text instead of throwing.
    return limitation.value("category", "") + ": " + limitation.value("message", "");
}

// Columns line up on the terminal: widths in characters, not bytes ("terminé").
std::size_t characters(std::string_view text) {
    // In UTF-8 every byte after a character's first has the form 10xxxxxx, and those are skipped:
    // terminé has 8 bytes and counts as 7.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string padded(std::string_view text, std::size_t width) {
    // The min stops the unsigned subtraction from wrapping when the text is wider than the column;
    // such text gets no padding and is not cut.
    return std::string(text) + std::string(width - std::min(width, characters(text)), ' ');
}

std::string scriptLine(const ScriptRecord& record, std::size_t nameWidth,
                       const DoctorTexts& texts) {
    const std::string_view outcome = record.outcome == Outcome::Completed ? texts.completed
                                     : record.outcome == Outcome::Limited ? texts.limited
                                                                          : texts.failed;
    // The widest of the three words in the chosen language, 9 for English and 7 for French, so the
    // durations start in the same column.
    const std::size_t outcomeWidth = std::max(
        {characters(texts.completed), characters(texts.limited), characters(texts.failed)});
    std::string line = padded(record.script, nameWidth) + "  " + padded(outcome, outcomeWidth) +
                       "  " + seconds(record.duration);
    if (const std::string wrong = whatIsWrong(record); !wrong.empty()) line += "  " + wrong;
    return line;
}

std::string summaryLine(const std::vector<ScriptRecord>& records, const DoctorTexts& texts) {
    // Indexed by the numeric value of Outcome, so the outcomes must stay within 0 to 2; a fourth
    // one needs a larger array and a place in the summary.
    std::size_t counts[3] = {0, 0, 0};
    for (const auto& record : records)
        ++counts[static_cast<int>(record.outcome)];
    std::string line = replaced(std::string(texts.summary), "{scripts}", records.size());
    line = replaced(line, "{completed}", counts[static_cast<int>(Outcome::Completed)]);
    line = replaced(line, "{limited}", counts[static_cast<int>(Outcome::Limited)]);
    return replaced(line, "{failed}", counts[static_cast<int>(Outcome::Failed)]);
}

std::string now() {
    return text::formatIsoUtc(static_cast<std::int64_t>(host::currentTimeMs()));
}

} // namespace

CliCommand doctorCommand() {
    CliCommand command{"doctor", "[--deep] [--json] [--lang en|fr]",
                       "Run every collector on this computer (with --deep also the inventories "
                       "and deep analyses) and check what each prints against the scripts' "
                       "contract; --json prints the whole record. Exit 0 when every script "
                       "completed or was limited in a documented way, 1 otherwise.",
                       nullptr};
    command.run = [command](const std::vector<std::string>& args) {
        bool deep = false;
        bool json = false;
        std::string language = "en";
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (args[i] == "--deep") {
                deep = true;
            } else if (args[i] == "--json") {
                json = true;
            } else if (args[i] == "--lang") {
                // The value is checked before the index moves on to it, so a missing value and an
                // unsupported language give the same usage error.
                if (i + 1 >= args.size() || (args[i + 1] != "en" && args[i + 1] != "fr"))
                    return usageError(command, "--lang must be en or fr.");
                language = args[++i];
            } else {
                return usageError(command, "unknown argument " + args[i] + ".");
            }
        }
        const DoctorTexts& texts = doctorTexts(language);
        // Lines go where a person reads them; with --json standard output is the record alone.
        std::ostream& lines = json ? std::cerr : std::cout;

        const auto powershell = host::resolvePowerShell();
        // Simulation is recognised by the file name alone. It is announced before the first result
        // and also kept in the context.
        const bool simulated = host::utf8FromPath(powershell.filename()).starts_with("telvora-sim");
        if (simulated) lines << scanExplanationTexts(language).simulated << '\n';

        const auto scripts = doctor::doctorScripts(deep);
        // The width must be known before the run because lines are printed while scripts are still
        // to come.
        std::size_t nameWidth = 0;
        for (const auto& script : scripts)
            nameWidth = std::max(nameWidth, script.check.name.size());

        doctor::DoctorRecordContext context;
        context.startedAt = now();
        context.powershell = host::utf8FromPath(powershell);
        context.simulated = simulated;
        auto& runtime = host::RuntimeMaterializer::forThisProcess();
        auto records = doctor::runDoctorScripts(scripts, runtime, [&](const ScriptRecord& record) {
            // The endl flushes, so each line shows at once during a long run.
            lines << scriptLine(record, nameWidth, texts) << std::endl;
        });
        // Comes before the check on records, so the directory is removed whether or not the run
        // succeeded.
        runtime.removeRuntimeDirectory();
        if (!records) {
            std::cerr << "telvora doctor: " << records.error() << '\n';
            return exitFailure;
        }
        // Set before the engine step, so finishedAt marks the end of the scripts and is ready for
        // the payload.
        context.finishedAt = now();
        context.computerName = doctor::reportedComputerName(*records);
        // The name reported by the scripts is preferred; the local name fills in only when they
        // gave none.
        if (context.computerName.empty()) context.computerName = host::localComputerName();

        const auto engine =
            doctor::analysePayload(doctor::payloadOfCollectorResults(*records, context));
        lines << summaryLine(*records, texts) << '\n';
        if (!engine.analysed) lines << texts.engineRefused << engine.problem << '\n';
        // A script's broken bytes may be quoted in a problem; the record stays valid JSON.
        if (json)
            std::cout << doctor::doctorRecordJson(*records, engine, context)
                             .dump(2, ' ', false, doctor::Json::error_handler_t::replace)
                      << '\n';
        // Decided after all output, so a failing run still prints its summary and record.
        return doctor::doctorPassed(*records, engine) ? exitOk : exitFailure;
    };
    return command;
}

} // namespace telvora::cli
