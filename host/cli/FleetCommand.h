#pragma once

#include "CliCommand.h"

namespace telvora::cli {

// `telvora fleet [--json]`, `telvora fleet problems [--json]`, `telvora fleet scan ...`.
CliCommand fleetCommand();

} // namespace telvora::cli
