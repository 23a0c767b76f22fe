#pragma once

#include "scan/ScanContext.h"

#include <vector>

namespace telvora::sim {

// One function per collector; each returns the readings of its signals in table order.
std::vector<Reading> collectSystem(const ScanContext& context);
std::vector<Reading> collectStorage(const ScanContext& context);
std::vector<Reading> collectWindowsUpdate(const ScanContext& context);
std::vector<Reading> collectPendingReboot(const ScanContext& context);
std::vector<Reading> collectWindowsUpdateServices(const ScanContext& context);
std::vector<Reading> collectSoftwareDistribution(const ScanContext& context);
std::vector<Reading> collectSecurity(const ScanContext& context);
std::vector<Reading> collectServices(const ScanContext& context);
std::vector<Reading> collectStartup(const ScanContext& context);
std::vector<Reading> collectBootLogon(const ScanContext& context);
std::vector<Reading> collectApplicationReliability(const ScanContext& context);
std::vector<Reading> collectDevices(const ScanContext& context);
std::vector<Reading> collectHardwareReliability(const ScanContext& context);
std::vector<Reading> collectRecentChanges(const ScanContext& context);
std::vector<Reading> collectNetwork(const ScanContext& context);
std::vector<Reading> collectMemory(const ScanContext& context);
std::vector<Reading> collectCpu(const ScanContext& context);
std::vector<Reading> collectWmiHealth(const ScanContext& context);
std::vector<Reading> collectEventLog(const ScanContext& context);
std::vector<Reading> collectComponentStore(const ScanContext& context);
std::vector<Reading> collectDismCheckHealth(const ScanContext& context);
std::vector<Reading> collectCbsRecent(const ScanContext& context);
std::vector<Reading> collectPantherUpgrade(const ScanContext& context);
std::vector<Reading> collectDismScanHealth(const ScanContext& context);
std::vector<Reading> collectSfcVerifyOnly(const ScanContext& context);

// The scan collectors in the order the runner runs them: devices before hardware-reliability
// so that the first devices signal of a payload is the problem-device list.
const std::vector<CollectorDefinition>& scanCollectors();
// The deep analyses that only the single-collector runner runs.
const std::vector<CollectorDefinition>& onDemandCollectors();

} // namespace telvora::sim
