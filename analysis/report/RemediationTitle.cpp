/*
 * Names a remediation for the reader by trying three sources in turn: in French a built-in title
 * table, then the title in the scan's own plans, and last the raw id. The result is therefore
 * empty only if the source that answers is itself empty.
 */
#include "report/RemediationTitle.h"

#include <array>
#include <utility>

namespace telvora::report {
namespace {

// The size is written out, so it must grow with the rows: too many rows do not compile, while too
// few leave an empty pair that would match an empty id.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kFrenchTitles{{
    {"componentStore.restoreHealth", "Réparer le magasin de composants Windows"},
    {"servicing.sfcScannow", "Réparer les fichiers système Windows protégés"},
    {"windowsUpdate.resetComponents", "Réinitialiser les composants Windows Update"},
    {"services.restoreCriticalDefaults", "Restaurer les paramètres des services critiques"},
    {"storage.cleanupTemporaryFiles", "Nettoyer les fichiers temporaires sûrs"},
    {"network.renewIpConfiguration", "Renouveler la configuration IP"},
    {"security.enableDefenderProtection", "Restaurer la protection Microsoft Defender"},
}};

} // namespace

std::string remediationTitle(std::string_view remediationId, const model::AnalysisResult& scan,
                             bool french) {
    if (french)
        for (const auto& [id, title] : kFrenchTitles)
            if (id == remediationId) return std::string(title);
    // French reaches this too for an id outside the table, and then shows the plan's title in
    // whatever language the scan holds. Plans without a definition are passed over.
    for (const auto& plan : scan.remediationPlans)
        if (plan.remediationId == remediationId && plan.definition) return plan.definition->title;
    return std::string(remediationId);
}

} // namespace telvora::report
