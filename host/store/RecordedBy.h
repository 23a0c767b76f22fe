#pragma once

#include "ScanHistoryEntry.h"

namespace telvora::host {

// {"account", "computer"}: who stored a record, as the system running this process names its
// account and computer; null when neither can be told. Nothing else about the person is kept.
StoreJson recordedByThisProcess();

// Adds the recorder to a record that is about to be stored (a null recorder adds nothing).
void markRecordedBy(StoreJson& record, const StoreJson& recordedBy);

} // namespace telvora::host
