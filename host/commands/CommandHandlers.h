/*
 * Declares the functions behind the command table, one for each command except the collectors,
 * which share one. The common signature lets the table store them directly as handlers. Arguments
 * are read before any service is used, and the outcome is JSON or a Failure text.
 */
#pragma once

#include "CommandArguments.h"
#include "CommandTable.h"
#include "HostServices.h"

namespace telvora::host {

// The start call returns the id that the other two require as "jobId".
CommandOutcome startTelvoraScan(HostServices&, const CommandArguments&);
CommandOutcome getTelvoraScanJob(HostServices&, const CommandArguments&);
CommandOutcome getTelvoraScanResult(HostServices&, const CommandArguments&);

// The search goes by remediation id and optional target, so it works without a job id.
CommandOutcome startRemediationJob(HostServices&, const CommandArguments&);
CommandOutcome getRemediationJob(HostServices&, const CommandArguments&);
CommandOutcome getRemediationResult(HostServices&, const CommandArguments&);
CommandOutcome findActiveRemediationJob(HostServices&, const CommandArguments&);

// These look the report directory up anew at each call; of this group, only the PDF export runs
// asynchronously.
CommandOutcome listTelvoraReports(HostServices&, const CommandArguments&);
CommandOutcome openTelvoraReport(HostServices&, const CommandArguments&);
CommandOutcome openTelvoraReportsFolder(HostServices&, const CommandArguments&);
CommandOutcome saveTelvoraReport(HostServices&, const CommandArguments&);
CommandOutcome saveTelvoraPdfReport(HostServices&, const CommandArguments&);

// All but getAppVersion use the store; listReportsLibrary still answers without it.
CommandOutcome saveScan(HostServices&, const CommandArguments&);
CommandOutcome loadLatestScan(HostServices&, const CommandArguments&);
CommandOutcome listScanHistory(HostServices&, const CommandArguments&);
CommandOutcome listHistoryComputers(HostServices&, const CommandArguments&);
CommandOutcome getStoreStatus(HostServices&, const CommandArguments&);
CommandOutcome getUiSettings(HostServices&, const CommandArguments&);
CommandOutcome setUiSetting(HostServices&, const CommandArguments&);
CommandOutcome recordReport(HostServices&, const CommandArguments&);
CommandOutcome readReportsRegistry(HostServices&, const CommandArguments&);
CommandOutcome listReportsLibrary(HostServices&, const CommandArguments&);
CommandOutcome listRemediationSessions(HostServices&, const CommandArguments&);
CommandOutcome saveRemediationSession(HostServices&, const CommandArguments&);
CommandOutcome getAppVersion(HostServices&, const CommandArguments&);

// The two listings and the import use the store; the others go through the fleet scan registry.
CommandOutcome listFleet(HostServices&, const CommandArguments&);
CommandOutcome listFleetProblems(HostServices&, const CommandArguments&);
CommandOutcome startFleetScan(HostServices&, const CommandArguments&);
CommandOutcome getFleetScan(HostServices&, const CommandArguments&);
CommandOutcome stopFleetScan(HostServices&, const CommandArguments&);
CommandOutcome importScanFile(HostServices&, const CommandArguments&);

// The five single-collector commands share one body, told apart by the command name.
CommandOutcome runSingleCollectorCommand(std::string_view command, HostServices&,
                                         const CommandArguments&);

} // namespace telvora::host
