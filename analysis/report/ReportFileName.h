#pragma once

#include "model/AnalysisResult.h"

#include <string>
#include <string_view>

namespace telvora::report {

// "Telvora_{computer}_{time}_{language}.html" for a scan; language "fr" or anything else "en".
std::string reportFileName(const model::AnalysisResult& scan, std::string_view language);

// The same name with a final ".html" (any ASCII letter case) made ".pdf".
std::string pdfFileName(std::string_view htmlFileName);

} // namespace telvora::report
