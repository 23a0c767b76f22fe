#pragma once

#include "report/ReportInput.h"

#include <string>

namespace telvora::report {

// The diagnostic report as one self-contained HTML document: its own style sheet, no scripts,
// no external resources.
std::string buildReport(const ReportInput& input);

} // namespace telvora::report
