/*
 * Writes the installed applications document by expanding a machine's named bundles and extra
 * groups into one entry per product and architecture. Groups are gathered first, then each product
 * gets a seed text made of its name, version, architecture and scope. That seed drives duplicate
 * removal, the product code and the default install age, so these stay the same from run to run
 * for an unchanged profile. The install date alone also depends on the current clock.
 */
#include "inventories/Inventories.h"
#include "inventories/InventoryMachine.h"
#include "machine/StableHash.h"
#include "scan/DocumentOutput.h"

#include <cstdio>
#include <set>

namespace telvora::sim {

namespace {

constexpr const char* userSid = "S-1-5-21-3623811015-3361044348-30300820-1013";

// Spreads two 64-bit hashes over the 32 hex digits of a GUID: the first fills the 8-4-4 groups,
// the second the 4-12 groups. The text takes 38 characters with braces and hyphens, which fits the
// buffer.
std::string guidFor(const std::string& seed) {
    const std::uint64_t a = stableHash(seed);
    const std::uint64_t b = stableHash(seed + "#");
    char text[48];
    std::snprintf(text, sizeof text, "{%08llX-%04llX-%04llX-%04llX-%012llX}",
                  static_cast<unsigned long long>(a >> 32),
                  static_cast<unsigned long long>((a >> 16) & 0xFFFF),
                  static_cast<unsigned long long>(a & 0xFFFF),
                  static_cast<unsigned long long>(b >> 48),
                  static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFULL));
    return text;
}

// Windows records install dates as yyyyMMdd text.
std::string installDate(Clock::time_point now, long long daysAgo) {
    // Goes back in steps of 24 hours and then cuts to the day: 20 days before 5 March 2024 gives
    // "20240214".
    const std::chrono::year_month_day date{
        std::chrono::floor<std::chrono::days>(now - std::chrono::hours(24 * daysAgo))};
    char text[48];
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::string replaced(std::string text, const std::string& placeholder, const std::string& value) {
    // The search restarts at the beginning after each replacement, so the placeholder must not be
    // empty and the value must not contain it, or the loop would not end.
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder))
        text.replace(at, placeholder.size(), value);
    return text;
}

} // namespace

int runApplicationsInventory(const ScriptRun& run) {
    const Machine machine = openInventoryMachine(run);
    const Json& bundles = run.library.catalog("applications")["bundles"];
    const Json chosen = machine.model.value("applications", Json::object());
    Json groups = Json::array();
    // A bundle name the catalog does not know adds nothing.
    for (const auto& name : chosen.value("bundles", Json::array()))
        for (const auto& group : bundles.value(name.get<std::string>(), Json::array()))
            groups.push_back(group);
    for (const auto& group : chosen.value("extra", Json::array()))
        groups.push_back(group);

    // Read once, so that the ages of all entries count back from the same moment.
    const Clock::time_point now = Clock::now();
    Json applications = Json::array();
    std::set<std::string> seen;
    for (const auto& group : groups) {
        const std::string publisher = group.value("publisher", "");
        const std::string scope = group.value("scope", "machine");
        const bool msi = group.value("msi", false);
        for (const auto& architecture : group.value("architectures", Json::array({"x64"}))) {
            const std::string arch = architecture.get<std::string>();
            for (const auto& product : group.value("products", Json::array())) {
                const std::string name = replaced(product.at(0).get<std::string>(), "{arch}", arch);
                // A product is a row of name, optional version and optional age in days.
                const std::string version = product.size() > 1 ? product[1].get<std::string>() : "";
                const std::string seed = name + "|" + version + "|" + arch + "|" + scope;
                // The first occurrence wins, and bundles precede extras, so an extra group cannot
                // replace the publisher of a product already listed. The x86 and x64 forms differ
                // in their seed and are both kept.
                if (!seen.insert(seed).second) continue;
                // Installer packages are keyed by product code, other programs by their name.
                const std::string keyName = msi ? guidFor(seed) : name;
                std::string key;
                if (scope == "user") {
                    key = std::string("HKU\\") + userSid +
                          "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + keyName;
                } else {
                    // 32-bit programs are listed under WOW6432Node, which also keeps their key
                    // apart from a 64-bit program of the same name.
                    key = std::string("HKLM\\SOFTWARE\\") + (arch == "x86" ? "WOW6432Node\\" : "") +
                          "Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + keyName;
                }
                // The default age runs from 20 to 919 days: a remainder of 0 gives 20 and one of
                // 899 gives 919. An integer in the product's third column replaces it.
                long long age = static_cast<long long>(stableHash(seed) % 900) + 20;
                if (product.size() > 2 && product[2].is_number_integer())
                    age = product[2].get<long long>();
                Json entry = Json::object();
                entry["id"] = key;
                entry["name"] = name;
                entry["version"] = version;
                entry["publisher"] = publisher;
                entry["installDate"] = installDate(now, age);
                // Per-user uninstall keys are not split by architecture: the inventory can only
                // report the system's.
                entry["architecture"] = scope == "user" ? "x64" : arch;
                entry["scope"] = scope;
                if (scope == "user") entry["userSid"] = userSid;
                if (msi) entry["productCode"] = keyName;
                entry["registryKey"] = key;
                applications.push_back(std::move(entry));
            }
        }
    }
    Json document = inventoryDocument(machine);
    document["applications"] = applications;
    writeDocument(run.out, document, Faults::active(machine.model));
    return 0;
}

} // namespace telvora::sim
