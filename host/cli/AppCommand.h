#pragma once

#include "CliCommand.h"

namespace telvora::cli {

// `telvora app`: the loopback shell and its window; the default with no command.
CliCommand appCommand();

} // namespace telvora::cli
