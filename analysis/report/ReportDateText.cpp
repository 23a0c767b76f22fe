/*
 * Turns an ISO instant into reader-friendly local text, and returns text that does not parse as it
 * came instead of failing.
 */
#include "report/ReportDateText.h"

#include "text/IsoDate.h"
#include "text/TextServices.h"

namespace telvora::report {

std::string reportDateText(std::string_view isoText, bool french) {
    const auto instant = text::parseIsoDateTime(isoText);
    if (!instant) return std::string(isoText);
    return text::services::formatMediumDateTime(*instant, french ? "fr-FR" : "en-US");
}

} // namespace telvora::report
