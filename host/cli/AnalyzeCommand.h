/*
 * Declares the builder of the command that analyses a stored payload.
 */
#pragma once

#include "CliCommand.h"

namespace telvora::cli {

CliCommand analyzeCommand();

} // namespace telvora::cli
