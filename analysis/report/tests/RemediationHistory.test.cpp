/*
 * Checks which sessions the history shows and how a changed metric is worded. The history keeps
 * executed runs only, one for each remediation, newest first and five at most. The metric text
 * translates known metrics and states into French and leaves everything else as recorded. Both are
 * pure functions, so the sessions and metrics are built in place.
 */
#include "report/RemediationHistory.h"
#include "report/RemediationMetricText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace telvora::report {
namespace {

// An empty finishedAt leaves the field unset, as for a run that never reported its end. All
// sessions share one start time, so differences in order come from the finish times.
RemediationSession session(std::string id, std::string remediationId, std::string finishedAt,
                           std::string mode = "execute", std::string status = "succeeded") {
    RemediationSession s;
    s.sessionId = std::move(id);
    s.remediationId = std::move(remediationId);
    s.mode = std::move(mode);
    s.status = std::move(status);
    s.startedAt = "2024-05-01T08:00:00Z";
    if (!finishedAt.empty()) s.finishedAt = std::move(finishedAt);
    return s;
}

// Reduces the result to ids, so a failure prints readable names in the order shown.
std::vector<std::string> shownIds(const std::vector<RemediationSession>& sessions) {
    std::vector<std::string> ids;
    for (const auto* s : remediationHistory(sessions))
        ids.push_back(s->sessionId);
    return ids;
}

TEST(RemediationHistory, NewestExecutedRunOfEachRemediation) {
    // Three runs of one remediation collapse into the latest. The two previews drop out for
    // different reasons, one by its mode and one by its status, so either is enough to exclude a
    // session. The run without a finish time is still shown.
    const std::vector<RemediationSession> sessions = {
        session("old", "storage.cleanupTemporaryFiles", "2024-05-01T09:00:00Z"),
        session("newest", "storage.cleanupTemporaryFiles", "2024-05-01T11:00:00+00:00"),
        // 10:30 in Paris is 08:30 UTC: older than "old" once read as instants.
        session("middle", "storage.cleanupTemporaryFiles", "2024-05-01T10:30:00+02:00"),
        session("preview", "network.renewIpConfiguration", "2024-05-01T12:00:00Z", "dry_run",
                "preview_ready"),
        session("previewStatus", "network.renewIpConfiguration", "2024-05-01T12:00:00Z", "execute",
                "preview_ready"),
        session("started", "security.enableDefenderProtection", ""),
    };
    EXPECT_EQ(shownIds(sessions), (std::vector<std::string>{"newest", "started"}));
}

TEST(RemediationHistory, AtMostFiveAndUndatedLast) {
    std::vector<RemediationSession> sessions;
    sessions.push_back(session("undated", "r0", "not a date"));
    // s1 to s5 finish on consecutive days, each for a remediation of its own, so grouping removes
    // none of them.
    for (int i = 1; i <= 5; ++i)
        sessions.push_back(session("s" + std::to_string(i), "r" + std::to_string(i),
                                   "2024-05-0" + std::to_string(i) + "T10:00:00Z"));
    // Six candidates for five places: the one with the unreadable finish time is cut.
    EXPECT_EQ(shownIds(sessions), (std::vector<std::string>{"s5", "s4", "s3", "s2", "s1"}));
    // Leaves undated, s1 and s2. With room to spare the undated session is shown, after the dated
    // ones.
    sessions.resize(3);
    EXPECT_EQ(shownIds(sessions), (std::vector<std::string>{"s2", "s1", "undated"}));
}

struct MetricCase {
    MetricComparison metric;
    bool french;
    std::string expected;
};

TEST(RemediationMetricText, FrenchNamesForKnownMetricsAndStates) {
    // Name and states are translated independently. The id must name the component store for the
    // states to be translated: "component_store" and "COMPONENTSTORE" do, "component..store" does
    // not. A state has to match as a whole, so "healthy ok" stays as it is. A missing value
    // becomes a dash, and numbers keep their decimal point in French as well.
    const MetricCase cases[] = {
        {{"componentStore.healthState", "Component store health state", std::string("Repairable"),
          std::string("HEALTHY"), true},
         true,
         "État du magasin de composants: réparable → sain"},
        {{"componentStore.healthState", "Component store health state", std::string("Repairable"),
          std::string("HEALTHY"), true},
         false,
         "Component store health state: Repairable → HEALTHY"},
        // The label alone is enough; the id decides whether the states are translated.
        {{"dism.result", "Component Store Health State after repair", std::string("non-repairable"),
          std::string("unknown"), true},
         true,
         "État du magasin de composants: non-repairable → unknown"},
        {{"component_store", "State", std::string("nonrepairable"), std::string("Unknown"), true},
         true,
         "State: non réparable → indéterminé"},
        {{"component..store", "State", std::string("healthy"), std::nullopt, true},
         true,
         "State: healthy → —"},
        {{"COMPONENTSTORE", "State", std::string("healthy ok"), std::string("healthy"), true},
         true,
         "State: healthy ok → sain"},
        {{"systemDriveFreeSpace", "Free space", 12.5, 20.25, true},
         true,
         "Espace libre du disque système: 12.5 → 20.25"},
        {{"storage.other", "System drive free space did not decrease", false, true, true},
         true,
         "Espace libre du disque système: false → true"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(metricChangeText(c.metric, c.french), c.expected) << c.metric.metricId;
}

} // namespace
} // namespace telvora::report
