/*
 * Holds the English and French labels as two constant tables and picks one by language code. Both
 * are filled by position, so their entries must follow the field order of ScanExplanationTexts
 * exactly. Since the fields share one type, swapped entries still compile and show up as wrong
 * labels.
 */
#include "ScanExplanationTexts.h"

namespace telvora::cli {

namespace {

// Adjacent literals without a comma form one entry, as in the score reason, so a forgotten comma
// joins two labels and shifts those after it. "Critical" and "Unavailable" each appear twice
// because they fill separate fields: band and severity, health score and category.
constexpr ScanExplanationTexts english{
    "Windows Diagnostic Report",
    ": ",
    "Simulated endpoint: no Windows computer was scanned.",
    "Health score",
    "Healthy",
    "Needs attention",
    "Degraded",
    "Critical",
    "Unavailable",
    "No health score: no collector completed, so this scan does not contain enough completed "
    "diagnostic data.",
    "Priority problems",
    "No priority root cause was detected.",
    "Cause",
    "Impact",
    "Recommended action",
    "Confidence",
    "Other findings",
    "Scan completed with limitations",
    "{completed}/{expected} collectors completed; {limited} collector(s) reported a limitation.",
    "The health score reflects collected evidence only. Missing or unavailable evidence reduces "
    "confidence instead of lowering the score.",
    "Confidence: insufficient",
    "Confidence: reduced",
    "Critical",
    "High",
    "Medium",
    "Low",
    "Info",
    "Missing",
    "Timeout",
    "Access denied",
    "Unavailable",
    "Invalid output",
    "Execution failed",
    "Collector error",
};

// The names in braces stay in English because fillTemplate is given those keys for both languages.
// The two confidence sentences carry their own " : ", as they are printed without labelEnd.
constexpr ScanExplanationTexts french{
    "Rapport de diagnostic Windows",
    " : ",
    "Poste simulé : aucun ordinateur Windows n’a été analysé.",
    "Score de santé",
    "Sain",
    "À surveiller",
    "Dégradé",
    "Critique",
    "Indisponible",
    "Aucun score de santé : aucun collecteur n’a abouti, ce scan ne contient donc pas "
    "suffisamment de données de diagnostic complètes.",
    "Problèmes prioritaires",
    "Aucune cause racine prioritaire détectée.",
    "Cause",
    "Impact",
    "Action recommandée",
    "Confiance",
    "Autres constats",
    "Scan terminé avec des limitations",
    "{completed}/{expected} collecteurs terminés ; {limited} collecteur(s) ont signalé une "
    "limitation.",
    "Le score de santé reflète uniquement les preuves collectées. Les données absentes ou "
    "indisponibles réduisent la confiance sans pénaliser le score.",
    "Confiance : insuffisante",
    "Confiance : réduite",
    "Critique",
    "Élevée",
    "Moyenne",
    "Faible",
    "Info",
    "Absent",
    "Délai dépassé",
    "Accès refusé",
    "Indisponible",
    "Sortie invalide",
    "Échec d’exécution",
    "Erreur de collecte",
};

} // namespace

// The match is exact, so "FR" or "fr-FR" gives English. The reference is to a constant that lives
// as long as the program, so callers may keep it.
const ScanExplanationTexts& scanExplanationTexts(std::string_view language) {
    return language == "fr" ? french : english;
}

} // namespace telvora::cli
