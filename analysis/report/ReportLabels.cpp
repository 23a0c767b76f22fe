/*
 * Holds the two complete sets of fixed report texts and hands out one of them by language. Both
 * sets are compile-time constants made of string views over literals, so choosing one copies and
 * allocates nothing. The values are matched to the fields of ReportLabels by position alone, which
 * makes the order of the rows here part of the contract with the header.
 */
#include "report/ReportLabels.h"

namespace telvora::report {
namespace {

// Each row fills the field at the same position in ReportLabels. As all the fields have one type,
// two swapped rows still compile and show the wrong text. A row left out shifts the later ones up
// and leaves the last field empty. Long texts are split into adjacent literals that the compiler
// joins, so a comma lost at the end of a row merges two labels and shifts the rest in the same
// way.
constexpr ReportLabels kEnglish{
    "Windows Diagnostic Report",
    "Executive summary",
    "Generated",
    "Target",
    "Scan ID",
    "Duration",
    "Health score",
    "Health by domain",
    "Telvora-interpreted health · based on active diagnoses rather than isolated raw signals",
    "Priority problems",
    "Other findings",
    "Signals",
    "Fixes available",
    "Confidence",
    "Impact",
    "Recommended action",
    "Estimated time",
    "Review required",
    "No priority root cause was detected.",
    "Before / After",
    "Improvement confirmed",
    "Regression detected",
    "Slight degradation observed",
    "No material change",
    "Health score change",
    "Before",
    "After",
    "Problems resolved",
    "New problems",
    "None",
    "Baseline captured",
    "This scan will be used as the reference for measuring changes after remediation or during "
    "the next diagnostic run.",
    "Remediation performed",
    "Proof of remediation based on Telvora validation and before/after scans.",
    "No remediation executed for this report",
    "Recommended actions remain available in Telvora when supported by the diagnosis.",
    "Fix validated",
    "Validation needs review",
    "Failed",
    "Validation",
    "No post-fix scan recorded",
    "Collected technical signals",
    "Raw technical evidence retained for investigation. A critical signal does not necessarily "
    "indicate an active problem when Telvora has newer or contextualized diagnostic evidence.",
    "warnings",
    "critical",
    "No signals available",
    "Report generated locally by Telvora Vuze. Conclusions represent the state observed at scan "
    "time and should be interpreted in their operational context.",
    "Held below Healthy by: ",
};

// Must keep the row order of kEnglish. The last row quotes « Sain », the word scoreBandLabel gives
// the healthy band in French, so the two have to change together; the English row does the same
// with "Healthy". Both end in a space because a finding's title follows directly.
constexpr ReportLabels kFrench{
    "Rapport de diagnostic Windows",
    "Synthèse",
    "Généré le",
    "Cible",
    "ID du scan",
    "Durée",
    "Score de santé",
    "Santé par domaine",
    "Santé interprétée par Telvora · basée sur les diagnostics actifs, pas sur les signaux bruts "
    "isolés",
    "Problèmes prioritaires",
    "Autres constats",
    "Signaux",
    "Corrections disponibles",
    "Confiance",
    "Impact",
    "Action recommandée",
    "Temps estimé",
    "Analyse requise",
    "Aucune cause racine prioritaire détectée.",
    "Avant / Après",
    "Amélioration confirmée",
    "Régression détectée",
    "Légère dégradation observée",
    "Aucun changement significatif",
    "Évolution du score",
    "Avant",
    "Après",
    "Problèmes résolus",
    "Nouveaux problèmes",
    "Aucun",
    "Baseline enregistrée",
    "Ce scan servira de référence pour mesurer les changements après une correction ou lors du "
    "prochain diagnostic.",
    "Corrections exécutées",
    "Preuve de correction issue des validations Telvora et des scans avant/après.",
    "Aucune correction exécutée pour ce rapport",
    "Les actions recommandées restent disponibles dans Telvora lorsque le diagnostic les prend "
    "en charge.",
    "Correction validée",
    "Validation à vérifier",
    "Échec",
    "Validation",
    "Aucun scan après correction enregistré",
    "Signaux techniques collectés",
    "Preuves techniques brutes conservées pour l’investigation. Un signal critique n’implique pas "
    "nécessairement un problème actif lorsque Telvora dispose d’un diagnostic plus récent ou "
    "contextualisé.",
    "avertissements",
    "critiques",
    "Aucun signal disponible",
    "Rapport généré localement par Telvora Vuze. Les conclusions représentent l’état observé au "
    "moment du scan et doivent être interprétées dans leur contexte opérationnel.",
    "Maintenu sous « Sain » par : ",
};

} // namespace

// The reference is to a constant with static lifetime, so a ReportContext may keep it for as long
// as it likes.
const ReportLabels& reportLabels(bool french) {
    return french ? kFrench : kEnglish;
}

} // namespace telvora::report
