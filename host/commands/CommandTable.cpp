/*
 * Maps command names to handlers and gives their exceptions a uniform error text. The constructor
 * fills commands_ and nothing changes it afterwards, so the pointers from find stay valid for the
 * table's life, and the executor and pool threads can look commands up without a lock. invoke
 * finds the command, wraps the JSON in CommandArguments and calls the handler. The mode stored
 * with a command decides both its thread, chosen by the dispatcher, and the wording when its
 * handler throws.
 */
#include "CommandTable.h"

#include "CommandHandlers.h"

#include <exception>

namespace telvora::host {
namespace {

constexpr auto sync = CommandMode::synchronous;
constexpr auto async = CommandMode::asynchronous;

// The shared handler needs the command name as an extra argument, so a lambda carries it. The
// capture is a view, not a copy of the characters: name and label must outlive the table, as the
// string literals passed below do.
Command collectorCommand(std::string_view name, std::string_view taskLabel) {
    return Command{name, async, taskLabel,
                   [name](HostServices& services, const CommandArguments& arguments) {
                       return runSingleCollectorCommand(name, services, arguments);
                   }};
}

} // namespace

// The label is used only in error texts of asynchronous commands, so synchronous entries leave it
// empty. A new asynchronous entry needs a label and a handler that can run beside other commands.
CommandTable::CommandTable(HostServices& services)
    : services_(services),
      commands_{
          {"start_telvora_scan", sync, "", startTelvoraScan},
          {"get_telvora_scan_job", sync, "", getTelvoraScanJob},
          {"get_telvora_scan_result", sync, "", getTelvoraScanResult},
          {"start_remediation_job", sync, "", startRemediationJob},
          {"get_remediation_job", sync, "", getRemediationJob},
          {"get_remediation_result", sync, "", getRemediationResult},
          {"find_active_remediation_job", sync, "", findActiveRemediationJob},
          {"list_telvora_reports", sync, "", listTelvoraReports},
          {"open_telvora_report", sync, "", openTelvoraReport},
          {"open_telvora_reports_folder", sync, "", openTelvoraReportsFolder},
          {"save_telvora_report", sync, "", saveTelvoraReport},
          {"save_telvora_pdf_report", async, "PDF report export", saveTelvoraPdfReport},
          collectorCommand("get_installed_applications", "Installed applications"),
          collectorCommand("get_services_inventory", "Services inventory"),
          collectorCommand("get_drivers_inventory", "Drivers inventory"),
          collectorCommand("run_component_store_deep_scan", "Component Store analysis"),
          collectorCommand("run_system_file_integrity_scan", "System file integrity"),
          {"save_scan", sync, "", saveScan},
          {"load_latest_scan", sync, "", loadLatestScan},
          {"list_scan_history", sync, "", listScanHistory},
          {"list_history_computers", sync, "", listHistoryComputers},
          {"get_store_status", sync, "", getStoreStatus},
          {"get_ui_settings", sync, "", getUiSettings},
          {"set_ui_setting", sync, "", setUiSetting},
          {"record_report", sync, "", recordReport},
          {"read_reports_registry", sync, "", readReportsRegistry},
          {"list_reports_library", sync, "", listReportsLibrary},
          {"list_remediation_sessions", sync, "", listRemediationSessions},
          {"save_remediation_session", sync, "", saveRemediationSession},
          {"get_app_version", sync, "", getAppVersion},
          {"list_fleet", sync, "", listFleet},
          {"list_fleet_problems", sync, "", listFleetProblems},
          {"start_fleet_scan", sync, "", startFleetScan},
          {"get_fleet_scan", sync, "", getFleetScan},
          {"stop_fleet_scan", sync, "", stopFleetScan},
          {"import_scan_file", sync, "", importScanFile},
      } {}

// Compares names exactly, case included. The first match wins, so a second entry with the same
// name would never be reached.
const Command* CommandTable::find(std::string_view name) const {
    for (const auto& command : commands_) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

CommandOutcome CommandTable::invoke(std::string_view name,
                                    const nlohmann::ordered_json& arguments) const {
    const Command* command = find(name);
    if (command == nullptr) return Failure{"Unknown command: " + std::string(name)};
    try {
        // CommandArguments keeps a reference to arguments, which the caller holds for the whole
        // call. A Failure returned by the handler passes through unchanged; only exceptions get
        // the prefixes below.
        return command->handler(services_, CommandArguments(std::string(name), arguments));
    } catch (const std::exception& error) {
        // The mode picks the wording: "PDF report export task failed: ..." for the export, "The
        // command save_scan failed: ..." for a synchronous command.
        if (command->mode == CommandMode::asynchronous)
            return Failure{std::string(command->taskLabel) + " task failed: " + error.what()};
        return Failure{"The command " + std::string(name) + " failed: " + error.what()};
    } catch (...) {
        // Reached for thrown values not derived from std::exception. Left uncaught on the executor
        // thread, they would end the process.
        if (command->mode == CommandMode::asynchronous)
            return Failure{std::string(command->taskLabel) + " task failed: unknown error"};
        return Failure{"The command " + std::string(name) + " failed."};
    }
}

} // namespace telvora::host
