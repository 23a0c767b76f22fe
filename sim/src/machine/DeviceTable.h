#pragma once

#include "machine/ProfileLibrary.h"

#include <vector>

namespace telvora::sim {

// The machine's present Plug and Play devices with their drivers: the catalog's usual devices
// (a row may stand for several identical ones) followed by the profile's "devices.extra", the
// devices that carry a problem code or an unsigned driver.
// Entries have the fields of the drivers inventory plus "service" and "instanceId".
std::vector<Json> machineDevices(const ProfileLibrary& library, const Json& model);

// The collector's verdict on a device: "deviceError", "unsignedReview", "disabled", "healthy".
std::string deviceAssessment(const Json& device);

} // namespace telvora::sim
