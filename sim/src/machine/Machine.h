#pragma once

#include "machine/ProfileLibrary.h"

#include <filesystem>
#include <string>

namespace telvora::sim {

// One simulated computer as a script run sees it: its profile merged with the state that
// earlier repairs left behind.
struct Machine {
    std::string profile;      // profile name
    std::string stateName;    // the state file's name: the profile's, or a fleet computer's own
    std::string computerName; // the name the machine reports for itself
    bool local = false;       // reached as the local computer
    bool reachable = true;
    Json model;
};

// The local computer is "localhost", ".", a loopback address or COMPUTERNAME; it is the
// profile named by TELVORA_SIM_LOCALHOST, else "localhost". Other names match a profile's
// names or computer name without regard to case, then the fleet's names (FleetMachines.h);
// any unknown name is unreachable.
std::string profileForTarget(const ProfileLibrary& library, const std::string& target, bool& local);

// The machine for a target, with its saved state.
Machine openMachine(const ProfileLibrary& library, const std::filesystem::path& stateDirectory,
                    const std::string& target);

// Writes the machine's model as its new state (atomically: a concurrent scan reads the old or
// the new state, never half of one).
void saveMachineState(const Machine& machine, const std::filesystem::path& stateDirectory);

// Removes saved state, for one machine (a profile or any name that reaches one) or (empty
// name) for all, fleet computers included; returns the machines reset.
std::vector<std::string> resetMachineState(const ProfileLibrary& library,
                                           const std::filesystem::path& stateDirectory,
                                           const std::string& profile);

} // namespace telvora::sim
