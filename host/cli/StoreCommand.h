#pragma once

#include "CliCommand.h"

namespace telvora::cli {

// `telvora store status` and `telvora store copy --to ADDRESS`.
CliCommand storeCommand();

} // namespace telvora::cli
