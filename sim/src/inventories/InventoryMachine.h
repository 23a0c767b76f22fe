#pragma once

#include "machine/Faults.h"
#include "machine/Machine.h"
#include "scan/ScriptInvocation.h"

namespace telvora::sim {

// Opens the machine an inventory is taken from; an unreachable one fails the script as a
// remote CIM session would.
Machine openInventoryMachine(const ScriptRun& run);

// The inventory document's head: schemaVersion, computerName, collectedAt.
Json inventoryDocument(const Machine& machine);

} // namespace telvora::sim
