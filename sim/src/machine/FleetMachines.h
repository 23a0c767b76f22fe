#pragma once

#include "machine/RelativeTime.h"

#include <optional>
#include <string>

namespace telvora::sim {

// The names fleet-0001 ... fleet-9999 reach a fleet of computers: each name an ordinary
// workstation profile chosen by the name, made that computer's own (its name, identifiers and
// figures drawn from the name), and about one in twenty unreachable. The same name is always
// the same computer.

// The fleet name a target is, lower-cased ("fleet-0042"), or nothing: exactly four digits,
// 0001 to 9999, in any case.
std::optional<std::string> fleetName(const std::string& target);

// The profile a fleet name stands on, or "unreachable".
std::string fleetProfile(const std::string& fleetName);

// Turns the model of the fleet name's profile into that computer's: computer name, serial
// number, network addresses and user, and figures that differ from one name to the next while
// staying on the same side of every threshold the diagnoses read, so the computer keeps its
// profile's problems.
void makeFleetMachine(Json& model, const std::string& fleetName);

} // namespace telvora::sim
