/*
 * Supplies the wording of the fleet output in English and French and puts values into it. A caller
 * takes one set from fleetTexts and passes its texts with placeholders through fillFleetText. Both
 * sets are constants that last as long as the program, so the returned reference may be kept, as
 * FleetScanProgress does.
 */
#include "FleetTexts.h"

namespace telvora::cli {
namespace {

// The entries are matched to the fields of FleetTexts by position alone. As all are string views,
// two swapped entries would still compile and show up only in the output.
constexpr FleetTexts english{
    "Computer",
    "Score",
    "Band",
    "Change",
    "Scanned",
    "Problems",
    "Top problem",
    "Endpoint",
    "Top problem or reason",
    "simulated",
    "unavailable",
    "failed",
    "stopped",
    "refused",
    "Problem",
    "Computers",
    "No computer has been scanned yet.",
    "No problem was found on the computers' latest scans.",
    "Fleet scan: {done}/{total} done, {running} running",
    "collector {index}/{total}",
    "preparing",
    "Stopping: no new scan starts; the running ones are being ended.",
    "usable: {usable}, unavailable: {unavailable}, failed: {failed}, stopped: {stopped}, "
    "refused: {refused}",
    "Repeated names, scanned once: {count}.",
    "{file}: recorded as a scan of {computer} (score {score}).",
    "{file}: recorded as a scan of {computer}, without usable data (no health score).",
    "{file}: refused: {reason}",
};

// Follows the order of the English set and uses the same placeholder names, which are not
// translated: fillFleetText leaves a name it is not given as it stands.
constexpr FleetTexts french{
    "Ordinateur",
    "Score",
    "État",
    "Évolution",
    "Analysé",
    "Problèmes",
    "Problème principal",
    "Poste",
    "Problème principal ou raison",
    "simulé",
    "indisponible",
    "échec",
    "arrêté",
    "refusé",
    "Problème",
    "Ordinateurs",
    "Aucun ordinateur n’a encore été analysé.",
    "Aucun problème dans les dernières analyses des ordinateurs.",
    "Analyse du parc : {done}/{total} terminées, {running} en cours",
    "collecteur {index}/{total}",
    "préparation",
    "Arrêt : aucune nouvelle analyse ne démarre ; celles en cours sont arrêtées.",
    "exploitables : {usable}, indisponibles : {unavailable}, en échec : {failed}, arrêtées : "
    "{stopped}, refusées : {refused}",
    "Noms répétés, analysés une seule fois : {count}.",
    "{file} : enregistré comme analyse de {computer} (score {score}).",
    "{file} : enregistré comme analyse de {computer}, sans données exploitables (pas de score).",
    "{file} : refusé : {reason}",
};

} // namespace

// Anything but "fr" gives English, so there is no failure to handle.
const FleetTexts& fleetTexts(std::string_view language) {
    return language == "fr" ? french : english;
}

std::string fillFleetText(std::string_view text,
                          std::initializer_list<std::pair<std::string_view, std::string>> values) {
    std::string filled(text);
    for (const auto& [name, value] : values) {
        const std::string placeholder = "{" + std::string(name) + "}";
        // Replaces each occurrence, and resumes the search behind the inserted value. Otherwise a
        // value that contains its own placeholder would be found again without end.
        for (auto at = filled.find(placeholder); at != std::string::npos;
             at = filled.find(placeholder, at + value.size()))
            filled.replace(at, placeholder.size(), value);
    }
    return filled;
}

} // namespace telvora::cli
