#pragma once

#include "../platform/Result.h"
#include "StoreEntries.h"

#include <functional>
#include <variant>

namespace telvora::host {

// A read-only transaction takes no lock until it reads; a writing one takes the write lock
// at its start, so two processes doing read-modify-write queue up instead of losing one.
enum class TransactionKind { reading, writing };

// Where the store's entries live: this user's database file, or a team's database server.
class StoreBackend {
public:
    virtual ~StoreBackend() = default;
    // Runs the work in one transaction; an exception rolls it back and becomes the failure.
    virtual Result<std::monostate> transact(TransactionKind kind,
                                            const std::function<void(StoreEntries&)>& work) = 0;
};

} // namespace telvora::host
