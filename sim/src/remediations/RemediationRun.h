#pragma once

#include "scan/ScriptInvocation.h"

namespace telvora::sim {

// remediations/*.ps1: a preview with -DryRun, else a real run that reports its steps in the
// progress file named by TELVORA_REMEDIATION_PROGRESS_FILE; both end with the result document.
int runRemediation(const ScriptRun& run);

// Writes one progress document so that a reader sees the old or the new one, never a mix.
void writeProgressFile(const std::string& path, const Json& progress);

} // namespace telvora::sim
