/*
 * Builds the recorder object from the account and computer names of this machine, leaving out
 * whichever is empty, and sets it on a record only when both are objects, so a null recorder
 * changes nothing.
 */
#include "RecordedBy.h"

#include "../platform/Environment.h"

namespace telvora::host {

StoreJson recordedByThisProcess() {
    const std::string account = localAccountName();
    const std::string computer = localComputerName();
    if (account.empty() && computer.empty()) return nullptr;
    StoreJson recorder = StoreJson::object();
    if (!account.empty()) recorder["account"] = account;
    if (!computer.empty()) recorder["computer"] = computer;
    return recorder;
}

void markRecordedBy(StoreJson& record, const StoreJson& recordedBy) {
    if (recordedBy.is_object() && record.is_object()) record["recordedBy"] = recordedBy;
}

} // namespace telvora::host
