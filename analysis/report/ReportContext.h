#pragma once

#include "report/ReportInput.h"
#include "report/ReportLabels.h"

namespace telvora::report {

// What every section of the document reads.
struct ReportContext {
    const ReportInput& input;
    const ReportLabels& labels;
    bool french;
};

} // namespace telvora::report
