#pragma once

#include "CliCommand.h"

namespace telvora::cli {

// `telvora scan`: one scan job through the command table, explained in the terminal.
CliCommand scanCommand();

} // namespace telvora::cli
