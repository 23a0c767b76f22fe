#pragma once

#include "../platform/Result.h"
#include "StoreBackend.h"

#include <cstddef>

namespace telvora::host {

struct StoreCopyCounts {
    std::size_t computers = 0;
    // History entries and sessions the destination did not hold and now keeps.
    std::size_t scansAdded = 0;
    std::size_t sessionsAdded = 0;
};

// Copies a technician's own history, latest scans and remediation sessions into another store
// (the team's), each computer merged into what is there: nothing the destination holds is lost
// or duplicated, so copying twice adds nothing the second time. One transaction on each side.
Result<StoreCopyCounts> copyStore(StoreBackend& from, StoreBackend& to);

} // namespace telvora::host
