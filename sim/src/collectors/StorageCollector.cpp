/*
 * Describes the system drive and the other volumes in one reading. The system drive's sizes come
 * from the computed storage figures and its labels from the storage section, while other volumes
 * are taken from the section as listed. Only the system drive's free percentage decides the
 * status.
 */
#include "collectors/Collectors.h"
#include "machine/NumberText.h"
#include "machine/StorageFigures.h"

namespace telvora::sim {

std::vector<Reading> collectStorage(const ScanContext& context) {
    const Json storage = context.section("storage");
    const StorageFigures figures = storageFigures(context.machine.model);
    const std::string drive = storage.value("drive", "C:");
    const double freeGb = roundTo(figures.freeGb(), 1);
    const double freePercent = roundTo(figures.freePercent(), 1);
    const double totalGb = roundTo(figures.totalGb, 1);

    Json volumes = Json::array();
    // The system drive comes first in the list, ahead of the profile's other volumes.
    volumes.push_back(Json{{"drive", drive},
                           {"volumeName", storage.value("volumeName", "Windows")},
                           {"isSystemDrive", true},
                           {"fileSystem", storage.value("fileSystem", "NTFS")},
                           {"totalSpaceGb", totalGb},
                           {"freeSpaceGb", freeGb},
                           {"freeSpacePercent", freePercent}});
    for (const auto& volume : storage.value("otherVolumes", Json::array())) {
        const double total = volume.value("totalGb", 0.0);
        const double free = volume.value("freeGb", 0.0);
        volumes.push_back(
            Json{{"drive", volume.value("drive", "")},
                 {"volumeName", volume.value("volumeName", "")},
                 {"isSystemDrive", false},
                 {"fileSystem", volume.value("fileSystem", "NTFS")},
                 {"totalSpaceGb", total},
                 {"freeSpaceGb", free},
                 {"freeSpacePercent", total > 0 ? roundTo(free / total * 100, 1) : 0}});
    }
    Json raw = Json::object();
    raw["drive"] = drive;
    raw["freeSpaceGb"] = freeGb;
    raw["freeSpacePercent"] = freePercent;
    raw["freePercent"] = freePercent;
    raw["totalSpaceGb"] = totalGb;
    // Subtracts before rounding: 100.04 GB total and 50.06 GB free give 49.98, reported as 50,
    // where the rounded figures would give 49.9.
    raw["usedSpaceGb"] = roundTo(figures.totalGb - figures.freeGb(), 1);
    raw["volumes"] = volumes;

    // Uses the rounded percentage, so status and text agree: 10.04% is shown as 10 and is
    // critical. Both limits belong to the worse status, so exactly 15 is a warning.
    const std::string status = freePercent <= 10   ? "critical"
                               : freePercent <= 15 ? "warning"
                                                   : "ok";
    return {{status,
             "Drive " + drive + " has " + numberText(freeGb) + " GB free of " +
                 numberText(totalGb) + " GB (" + numberText(freePercent) + "%).",
             raw}};
}

} // namespace telvora::sim
