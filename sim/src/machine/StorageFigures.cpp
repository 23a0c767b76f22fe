/*
 * Reads the drive's figures from the model and derives free space from them, with absent members
 * counting as 0.
 */
#include "machine/StorageFigures.h"

#include <cmath>

namespace telvora::sim {

double roundTo(double value, int decimals) {
    double scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    return std::floor(value * scale + 0.5) / scale;
}

double StorageFigures::freeGb() const {
    const double free = totalGb - otherUsedGb - temporaryFilesGb - updateCacheGb;
    // Usage above the total shows as a full drive, never as negative space.
    return free < 0 ? 0 : free;
}

double StorageFigures::freePercent() const {
    return totalGb <= 0 ? 0 : freeGb() / totalGb * 100;
}

StorageFigures storageFigures(const Json& model) {
    StorageFigures figures;
    const Json storage = model.value("storage", Json::object());
    figures.totalGb = storage.value("totalGb", 0.0);
    figures.otherUsedGb = storage.value("otherUsedGb", 0.0);
    figures.temporaryFilesGb = storage.value("temporaryFilesGb", 0.0);
    const Json cache = model.value("windowsUpdate", Json::object()).value("cache", Json::object());
    // The model gives the cache in megabytes: 5120 becomes 5 GB.
    figures.updateCacheGb = cache.value("sizeMb", 0.0) / 1024;
    return figures;
}

} // namespace telvora::sim
