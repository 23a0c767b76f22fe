/*
 * Holds the English and French wording as two compile-time tables and returns a reference to one
 * of them, valid for the whole run.
 */
#include "HistoryTexts.h"

namespace telvora::cli {
namespace {

// The values are positional and must follow the field order of HistoryTexts. Names in braces are
// placeholders and stay the same in both languages.
constexpr HistoryTexts english{
    "Computer",
    "Score",
    "Latest scan",
    "Scans",
    "Problems",
    "Finished",
    "Scan id",
    "Endpoint",
    "simulated",
    "Recorded by",
    "{account} on {computer}",
    "No scans are stored yet.",
    "No scans of {computer} are stored.",
};

constexpr HistoryTexts french{
    "Ordinateur",
    "Score",
    "Dernier scan",
    "Scans",
    "Problèmes",
    "Terminé",
    "ID du scan",
    "Poste",
    "simulé",
    "Enregistré par",
    "{account} sur {computer}",
    "Aucun scan n’est encore enregistré.",
    "Aucun scan de {computer} n’est enregistré.",
};

} // namespace

// Only an exact "fr" gives French; other values fall back to English.
const HistoryTexts& historyTexts(std::string_view language) {
    return language == "fr" ? french : english;
}

} // namespace telvora::cli
