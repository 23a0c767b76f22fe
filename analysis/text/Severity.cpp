/*
 * Ranks severity words with 5 as the worst; matching is exact, so "High" gives 0.
 */
#include "text/Severity.h"

namespace telvora::text {

int severityRank(std::string_view severity) {
    if (severity == "critical") return 5;
    if (severity == "high") return 4;
    if (severity == "medium") return 3;
    if (severity == "low") return 2;
    if (severity == "none") return 1;
    return 0;
}

} // namespace telvora::text
