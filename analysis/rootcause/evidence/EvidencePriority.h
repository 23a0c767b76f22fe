#pragma once

#include "model/Diagnosis.h"

namespace telvora::rootcause {

// How authoritative a diagnosis is as the representative of merged evidence: deep DISM
// ScanHealth 600, DISM CheckHealth 500, the Component Store collector 400, CBS 300, else 100.
int evidencePriority(const model::Diagnosis& diagnosis);

} // namespace telvora::rootcause
