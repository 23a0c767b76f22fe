#pragma once

#include "pipeline/DiagnosticModule.h"

namespace telvora::modules {

// Module windows: its collectors, correlation rules, root cause rules and remediation
// definitions, each list in its evaluation order.
pipeline::DiagnosticModule windowsModule();

} // namespace telvora::modules
