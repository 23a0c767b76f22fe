#pragma once

#include "scan/ScriptInvocation.h"

namespace telvora::sim {

// collectors/applications.ps1, collectors/services-inventory.ps1 and
// collectors/drivers-inventory.ps1: one inventory document each.
int runApplicationsInventory(const ScriptRun& run);
int runServicesInventory(const ScriptRun& run);
int runDriversInventory(const ScriptRun& run);

} // namespace telvora::sim
