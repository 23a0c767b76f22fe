/*
 * Maps the id of a running collector to a progress phrase in English or French, through one
 * constant table searched from the top. Ids must match exactly. An id without a row is its own
 * label, so a new collector still shows something before it is given one.
 */
#include "ScanCollectorLabels.h"

namespace telvora::cli {

namespace {

// One row of the table below. The views point at string literals, so a label taken from a row
// stays valid for the whole run.
struct CollectorLabel {
    std::string_view collector;
    std::string_view english;
    std::string_view french;
};

// Several collectors share a label, as they do on the page.
constexpr CollectorLabel labels[] = {
    // clang-format off
    {"system", "Collecting system information", "Collecte des informations système"},
    {"storage", "Checking storage", "Vérification du stockage"},
    {"windows-update", "Checking Windows Update", "Vérification de Windows Update"},
    {"pending-reboot", "Checking pending restart state", "Vérification du redémarrage en attente"},
    {"windows-update-services", "Checking Windows Update services", "Vérification des services Windows Update"},
    {"software-distribution", "Inspecting Windows Update cache", "Analyse du cache Windows Update"},
    {"security", "Checking security basics", "Vérification de la sécurité"},
    {"services", "Checking critical services", "Vérification des services critiques"},
    {"startup", "Checking startup applications", "Vérification des applications au démarrage"},
    {"boot-logon", "Analyzing boot and sign-in performance", "Analyse des performances de démarrage et d’ouverture de session"},
    {"application-reliability", "Analyzing application crashes and hangs", "Analyse des crashes et blocages d’applications"},
    {"hardware-reliability", "Checking devices", "Vérification des périphériques"},
    {"recent-changes", "Collecting system information", "Collecte des informations système"},
    {"network", "Collecting network configuration", "Collecte de la configuration réseau"},
    {"memory", "Checking memory pressure", "Analyse de la pression mémoire"},
    {"cpu", "Checking CPU pressure", "Analyse de la charge processeur"},
    {"devices", "Checking devices", "Vérification des périphériques"},
    {"wmi-health", "Checking WMI health", "Analyse de l’état WMI"},
    {"event-log", "Inspecting recent event logs", "Analyse des journaux d’événements récents"},
    {"component-store", "Checking Component Store", "Vérification du magasin de composants"},
    {"dism-check-health", "Running DISM CheckHealth", "Exécution de DISM CheckHealth"},
    {"cbs-recent", "Inspecting CBS servicing history", "Analyse de l’historique CBS"},
    {"panther-upgrade", "Inspecting Windows Setup history", "Analyse de l’historique Windows Setup"},
    // clang-format on
};

} // namespace

// The first row with the id wins. For example, "cpu" with "fr" gives "Analyse de la charge
// processeur", and "cpu" with "de" gives "Checking CPU pressure".
std::string_view scanCollectorLabel(std::string_view collector, std::string_view language) {
    for (const auto& label : labels)
        if (label.collector == collector) return language == "fr" ? label.french : label.english;
    // This view is the caller's own text and lives only as long as that does, unlike the labels
    // from the table. A caller that keeps the result must keep the id's text as well.
    return collector;
}

// Picks the language by the same exact test as scanCollectorLabel: "fr" gives French, while "FR"
// or an empty string gives English.
std::string_view preparingCollectionLabel(std::string_view language) {
    return language == "fr" ? "Préparation des collecteurs de diagnostic"
                            : "Preparing diagnostic collectors";
}

} // namespace telvora::cli
