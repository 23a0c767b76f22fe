#pragma once

#include "machine/Faults.h"

#include <iosfwd>

namespace telvora::sim {

// Prints a document on standard output as the scripts do, unless the malformed-json fault
// asks for a broken one.
void writeDocument(std::ostream& out, const Json& document, const Faults& faults);

} // namespace telvora::sim
