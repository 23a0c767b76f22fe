/*
 * Turns a severity word into its label; the French comparison is exact, so "High" with a capital
 * gives "Information" and not "Élevée".
 */
#include "report/SeverityLabel.h"

#include "report/UpperFirstLetter.h"

namespace telvora::report {

std::string severityLabel(std::string_view severity, bool french) {
    if (!french) return upperFirstLetter(severity);
    if (severity == "critical") return "Critique";
    if (severity == "high") return "Élevée";
    if (severity == "medium") return "Moyenne";
    if (severity == "low") return "Faible";
    return "Information";
}

} // namespace telvora::report
