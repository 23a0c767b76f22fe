#pragma once

#include "scan/ScriptInvocation.h"

namespace telvora::sim {

// runners/run-scan.ps1: a progress line per collector on standard error, then the payload.
int runScan(const ScriptRun& run);

// runners/run-single-collector.ps1: the signal of one deep analysis.
int runSingleCollector(const ScriptRun& run);

// Prefix of a progress line on the scan runner's standard error.
inline constexpr const char* progressPrefix = "__TELVORA_PROGRESS__|";

} // namespace telvora::sim
