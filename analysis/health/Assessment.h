#pragma once

#include <string>

namespace telvora::health {

// One assessment of a problem or diagnosis: the level shown to the user and the factor it
// weighs the penalty with.
struct Assessment {
    std::string level;
    double factor = 1;
    bool operator==(const Assessment&) const = default;
};

} // namespace telvora::health
