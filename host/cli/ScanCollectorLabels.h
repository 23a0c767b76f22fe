#pragma once

#include <string_view>

namespace telvora::cli {

// What the scan is doing while a collector runs, as the page's progress indicator says it, in
// English or French ("fr"; anything else is English). An unknown collector id is shown as it is.
std::string_view scanCollectorLabel(std::string_view collector, std::string_view language);

// Shown before the first collector starts.
std::string_view preparingCollectionLabel(std::string_view language);

} // namespace telvora::cli
