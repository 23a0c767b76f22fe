#include "remediations/ServicingLog.h"

namespace telvora::sim {

bool servicingLogReportsRecently(const Json& model, const std::regex& pattern) {
    const Clock::time_point now = Clock::now();
    const Json log = resolveTimes(model.value("cbs", Json::object()), now);
    // The log keeps whole seconds; a line counts when it is no older than the window.
    const std::string since = isoUtc(now - std::chrono::hours(24 * 7));
    for (const auto& line : log.value("lines", Json::array())) {
        const std::string at = line.value("at", "");
        if (at.size() < 19 || at.substr(0, 19) + ".000Z" < since) continue;
        if (std::regex_search(line.value("text", ""), pattern)) return true;
    }
    return false;
}

} // namespace telvora::sim
