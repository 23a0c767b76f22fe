/*
 * Gives a signal source its display name from a table per language, and otherwise capitalises the
 * source key itself. In French the key "startup" gives "Démarrage", while in English it is in no
 * table and becomes "Startup".
 */
#include "report/SourceDisplayName.h"

#include "report/UpperFirstLetter.h"

#include <array>
#include <utility>

namespace telvora::report {
namespace {

using Name = std::pair<std::string_view, std::string_view>;

constexpr std::array<Name, 14> kFrenchNames{{
    {"applications", "Applications"},
    {"componentStore", "Magasin de composants"},
    {"devices", "Périphériques"},
    {"eventLog", "Journal des événements"},
    {"network", "Réseau"},
    {"performance", "Performances"},
    {"security", "Sécurité"},
    {"services", "Services"},
    {"startup", "Démarrage"},
    {"storage", "Stockage"},
    {"system", "Windows"},
    {"upgrade", "Mise à niveau Windows"},
    {"windowsUpdate", "Windows Update"},
    {"wmi", "WMI"},
}};

// Lists just the keys that capitalising the first letter would get wrong, such as "wmi", which
// would become "Wmi".
constexpr std::array<Name, 4> kEnglishNames{{
    {"windowsUpdate", "Windows Update"},
    {"componentStore", "Component Store"},
    {"eventLog", "Event Log"},
    {"wmi", "WMI"},
}};

template <std::size_t N>
const std::string_view* lookUp(const std::array<Name, N>& names, std::string_view source) {
    // The binding must be a reference: the returned pointer has to point into the static table and
    // not at a loop copy.
    for (const auto& [key, name] : names)
        if (key == source) return &name;
    return nullptr;
}

} // namespace

std::string sourceDisplayName(std::string_view source, bool french) {
    if (french)
        if (const auto* name = lookUp(kFrenchNames, source)) return std::string(*name);
    // Each key here is also in the French table, so a French miss falls through to the capitalised
    // key.
    if (const auto* name = lookUp(kEnglishNames, source)) return std::string(*name);
    return upperFirstLetter(source);
}

} // namespace telvora::report
