/*
 * Picks the fixed notice for simulated scans; the text is not HTML-escaped here.
 */
#include "report/SimulatedEndpointNote.h"

namespace telvora::report {

std::string_view simulatedEndpointNote(bool french) {
    return french ? "Poste simulé : aucun ordinateur Windows n’a été analysé."
                  : "Simulated endpoint: no Windows computer was scanned.";
}

} // namespace telvora::report
