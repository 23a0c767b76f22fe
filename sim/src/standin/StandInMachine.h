#pragma once

#include "machine/ProfileLibrary.h"

#include <filesystem>
#include <iosfwd>
#include <string>

namespace telvora::sim {

// The machine a target name reaches, as the PowerShell stand-ins answer Windows commands from
// it: the profile merged with saved state (relative times kept as written, so a stand-in can
// resolve them against its own clock), the inventories the simulator would print, and the
// moment this was taken. One document, so that the real scripts and the simulator see the same
// computer.
void printStandInMachine(const ProfileLibrary& library, const std::filesystem::path& stateDirectory,
                         const std::string& target, std::ostream& out);

// Saves the model a stand-in run changed (a repair) as the machine's state, read from a stand-in
// machine document; the simulator and later stand-in runs then see the change.
void recordStandInMachine(const ProfileLibrary& library,
                          const std::filesystem::path& stateDirectory, const std::string& target,
                          const std::string& documentText);

} // namespace telvora::sim
