#pragma once

#include "CliCommand.h"

namespace telvora::cli {

// `telvora import FILE... [--now ISO-TIME] [--lang en|fr] [--json]`: scans brought back from
// computers that could not be reached, recorded as scans of their computers.
CliCommand importCommand();

} // namespace telvora::cli
