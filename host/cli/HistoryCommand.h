#pragma once

#include "CliCommand.h"

namespace telvora::cli {

// `telvora history`: the stored computers, or one computer's scans, from the user's store.
CliCommand historyCommand();

} // namespace telvora::cli
