/*
 * Declares the `telvora report` command, which writes a report of a saved analysis result.
 */
#pragma once

#include "CliCommand.h"

namespace telvora::cli {

CliCommand reportCommand();

} // namespace telvora::cli
