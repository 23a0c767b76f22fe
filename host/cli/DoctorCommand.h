#pragma once

#include "CliCommand.h"

namespace telvora::cli {

// `telvora doctor`: runs the scripts on this computer and checks each output against the
// scripts' contract, for a person to send us the record.
CliCommand doctorCommand();

} // namespace telvora::cli
