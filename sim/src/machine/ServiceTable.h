#pragma once

#include "machine/ProfileLibrary.h"

#include <string>
#include <vector>

namespace telvora::sim {

// The machine's Windows services: the catalog of usual services, the profile's own extra
// services, and the changes the profile or a repair made ("services.overrides" by name; an
// override with "exists": false removes the service).
// Every entry carries name, displayName, startMode, state, startName, pathName, description,
// isTelvoraCritical, delayedAutoStart, requiredServices and defaultStartMode.
std::vector<Json> machineServices(const ProfileLibrary& library, const Json& model);

// The service of that name (compared without regard to case), or null.
Json findService(const std::vector<Json>& services, const std::string& name);

} // namespace telvora::sim
