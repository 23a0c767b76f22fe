#pragma once

#include "machine/RelativeTime.h"

namespace telvora::sim {

// The system drive as the model describes it: what is used besides temporary files and the
// update cache, and those two, which repairs can shrink. Free space is what remains.
struct StorageFigures {
    double totalGb = 0;
    double otherUsedGb = 0;
    double temporaryFilesGb = 0;
    double updateCacheGb = 0;

    double freeGb() const;
    double freePercent() const;
};

StorageFigures storageFigures(const Json& model);

// Rounds to the decimals a collector would print, so documents do not show binary noise.
double roundTo(double value, int decimals);

} // namespace telvora::sim
