/*
 * Reports boot and sign-in performance from the bootLogon section, with its contributor events put
 * newest first. Ages come from the raw section and entries from the resolved one, paired by index.
 * Without a "latest" entry the reading is "unknown" and carries no data.
 */
#include "collectors/Collectors.h"

#include <algorithm>

namespace telvora::sim {

std::vector<Reading> collectBootLogon(const ScanContext& context) {
    Json data = context.section("bootLogon");
    if (!data.contains("latest"))
        return {{"unknown", "No boot performance history is available.", Json()}};
    // Contributors newest first, as the log reads them.
    const Json rawContributors =
        context.rawSection("bootLogon").value("contributorEvents", Json::array());
    // Pairing by index only holds when both lists have the same length; otherwise the resolved
    // order is left as it is.
    if (rawContributors.size() == data.value("contributorEvents", Json::array()).size()) {
        std::vector<std::pair<double, Json>> contributors;
        for (std::size_t i = 0; i < rawContributors.size(); ++i)
            contributors.emplace_back(
                relativeAgeDays(rawContributors[i].value("observedAt", Json())),
                data["contributorEvents"][i]);
        // The smallest age is the newest event, and the stable sort keeps events of equal age in
        // their listed order.
        std::stable_sort(contributors.begin(), contributors.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        Json sorted = Json::array();
        for (auto& contributor : contributors)
            sorted.push_back(std::move(contributor.second));
        data["contributorEvents"] = sorted;
    }
    const int slowBoots = data.value("slowBootCount", 0);
    const int slowLogons = data.value("slowLogonCount", 0);
    const bool repeated = slowBoots >= 2 || slowLogons >= 2;
    return {{repeated ? "warning" : "ok",
             repeated ? "Windows recorded repeated slow boots or sign-ins."
                      : "Boot and sign-in times are normal.",
             data}};
}

} // namespace telvora::sim
