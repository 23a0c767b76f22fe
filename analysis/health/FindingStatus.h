#pragma once

#include "model/Diagnosis.h"

namespace telvora::health {

// A finding that reports something wrong now: status "problem" or "attention".
bool reportsFault(const model::Diagnosis& diagnosis);

} // namespace telvora::health
