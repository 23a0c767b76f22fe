#pragma once

#include <string_view>

namespace telvora::doctor {

// The scripts' contract files, embedded at build time (scripts/tests/contract).
std::string_view signalCatalogText();
std::string_view scanCollectorsText();

} // namespace telvora::doctor
