/*
 * Declares the builder of the command that compares two results.
 */
#pragma once

#include "CliCommand.h"

namespace telvora::cli {

CliCommand compareCommand();

} // namespace telvora::cli
