/*
 * Picks the remediation runs to show by filtering out previews, sorting by time and keeping the
 * first run met for each remediation. The returned pointers refer to the caller's sessions, so
 * that vector must stay alive and unchanged while they are used.
 */
#include "report/RemediationHistory.h"

#include "text/IsoDate.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace telvora::report {
namespace {

constexpr std::size_t kShownSessions = 5;

// The start time stands in only when finishedAt is absent; a finishedAt that does not parse yields
// no time.
std::optional<std::int64_t> sessionTime(const RemediationSession& session) {
    return text::parseIsoDateTime(session.finishedAt ? std::string_view(*session.finishedAt)
                                                     : std::string_view(session.startedAt));
}

} // namespace

std::vector<const RemediationSession*>
remediationHistory(const std::vector<RemediationSession>& sessions) {
    struct Dated {
        const RemediationSession* session;
        std::optional<std::int64_t> time;
    };
    std::vector<Dated> executed;
    for (const auto& session : sessions)
        if (session.mode == "execute" && session.status != "preview_ready")
            executed.push_back({&session, sessionTime(session)});
    // Instants, not texts, decide the order; a session whose time does not parse goes last.
    std::stable_sort(executed.begin(), executed.end(), [](const Dated& a, const Dated& b) {
        // Two sessions without a time compare as equal, so the stable sort keeps their input
        // order.
        if (!a.time || !b.time) return a.time.has_value() && !b.time.has_value();
        return *a.time > *b.time;
    });
    std::vector<const RemediationSession*> shown;
    for (const auto& dated : executed) {
        if (shown.size() == kShownSessions) break;
        // The list is sorted newest first, so a remediation already shown has its latest run
        // there.
        const bool seen = std::any_of(shown.begin(), shown.end(), [&](const RemediationSession* s) {
            return s->remediationId == dated.session->remediationId;
        });
        if (!seen) shown.push_back(dated.session);
    }
    return shown;
}

} // namespace telvora::report
