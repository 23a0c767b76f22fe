#pragma once

#include <string>
#include <string_view>

namespace telvora::host {

// A page-given name made safe for the report directory: only ASCII letters, digits,
// "-", "." and "_" remain (others become "-", runs collapse), the suffix (".html" or
// ".pdf") is added unless present in any case, and dashes at both ends go.
std::string normaliseReportFileName(std::string_view name, std::string_view suffix);

// ".{stem}.source.html" for a normalised PDF name: hidden from the listing by its dot.
std::string pdfSourceFileName(std::string_view pdfName);

} // namespace telvora::host
