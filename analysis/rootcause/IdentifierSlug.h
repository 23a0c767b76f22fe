#pragma once

#include <string>
#include <string_view>

namespace telvora::rootcause {

// Trimmed, lower-cased, every run of characters other than a-z and 0-9 turned into one "-",
// no "-" at either end: "diagnosis.windowsUpdate.largeCache" ->
// "diagnosis-windowsupdate-largecache".
std::string identifierSlug(std::string_view text);

// The key of a problem made from a root cause id: trimmed, lower-cased, a leading "diagnosis"
// followed by "." or "-" dropped, runs of other characters turned into one ".", no "." at
// either end: "diagnosis.storage.lowSystemDriveSpace" -> "storage.lowsystemdrivespace".
std::string problemKey(std::string_view diagnosisId);

} // namespace telvora::rootcause
