/*
 * Keeps one JSON array of remediation sessions per computer, under the prefix plus the normalized
 * computer name. Listing filters out invalid sessions and sorts the rest by start time, and
 * merging builds on that listing. Saving works on the stored array as it stands, puts its session
 * at the front and leaves sorting to the next listing. Both kinds of write replace the whole
 * array, so another writer must not come between the read and the write.
 */
#include "RemediationSessions.h"

#include "ComputerName.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace telvora::host {
namespace {

std::string textOf(const StoreJson& object, const char* key) {
    if (!object.is_object()) return {};
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

// Parsing runs without exceptions: broken text comes back as discarded and counts as an empty
// list, as does a value that is not an array. The sessions themselves are not checked here.
StoreJson parsedSessions(StoreEntries& entries, const std::string& key) {
    const auto stored = entries.read(key);
    if (!stored) return StoreJson::array();
    auto parsed = StoreJson::parse(*stored, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) return StoreJson::array();
    return parsed;
}

std::string sessionsKey(std::string_view computerName) {
    return std::string(remediationSessionsKeyPrefix) + normalizeComputerName(computerName);
}

StoreJson newestSessions(std::vector<StoreJson> sessions) {
    // ISO texts sort by plain comparison; ties keep their order.
    std::stable_sort(sessions.begin(), sessions.end(), [](const StoreJson& a, const StoreJson& b) {
        return textOf(a, "startedAt") > textOf(b, "startedAt");
    });
    if (sessions.size() > remediationSessionsLimit) sessions.resize(remediationSessionsLimit);
    StoreJson array = StoreJson::array();
    for (auto& session : sessions)
        array.push_back(std::move(session));
    return array;
}

} // namespace

bool isValidRemediationSession(const StoreJson& session) {
    return session.is_object() && textOf(session, "schemaVersion") == "1.0" &&
           !textOf(session, "sessionId").empty() && !textOf(session, "remediationId").empty() &&
           !textOf(session, "targetComputerName").empty() &&
           !textOf(session, "startedAt").empty() && !textOf(session, "status").empty();
}

StoreJson listRemediationSessions(StoreEntries& entries, std::string_view computerName) {
    auto parsed = parsedSessions(entries, sessionsKey(computerName));
    std::vector<StoreJson> sessions;
    for (auto& session : parsed)
        if (isValidRemediationSession(session)) sessions.push_back(std::move(session));
    return newestSessions(std::move(sessions));
}

std::size_t mergeRemediationSessions(StoreEntries& entries, std::string_view computerName,
                                     const StoreJson& addedSessions) {
    const StoreJson kept = listRemediationSessions(entries, computerName);
    std::vector<StoreJson> sessions(kept.begin(), kept.end());
    std::set<std::string> present, added;
    for (const auto& session : sessions)
        present.insert(textOf(session, "sessionId"));
    for (const auto& session : addedSessions) {
        const std::string sessionId = textOf(session, "sessionId");
        // Validity is tested first so that an invalid session does not claim its id. The insert
        // also skips an id repeated within the added sessions.
        if (!isValidRemediationSession(session) || !present.insert(sessionId).second) continue;
        added.insert(sessionId);
        sessions.push_back(session);
    }
    if (added.empty()) return 0;
    const StoreJson merged = newestSessions(std::move(sessions));
    entries.write(sessionsKey(computerName), merged.dump());
    // Counted after the cut: with 20 sessions kept and one older session added, the list is cut
    // back to 20 and the result is 0.
    return static_cast<std::size_t>(std::count_if(merged.begin(), merged.end(), [&](const auto& s) {
        return added.count(textOf(s, "sessionId")) > 0;
    }));
}

void saveRemediationSession(StoreEntries& entries, const StoreJson& session) {
    StoreJson kept = session;
    // The scans are the page's working copies; the history keeps them.
    kept.erase("beforeScan");
    kept.erase("afterScan");
    // The id and the key must be read before the session is moved into the array.
    const auto sessionId = textOf(kept, "sessionId");
    const auto key = sessionsKey(textOf(kept, "targetComputerName"));
    StoreJson sessions = StoreJson::array();
    sessions.push_back(std::move(kept));
    for (auto& earlier : parsedSessions(entries, key)) {
        // The new session takes one place, so at most 19 earlier ones follow. With 20 stored and a
        // new id, the last stored one drops out.
        if (sessions.size() == remediationSessionsLimit) break;
        if (textOf(earlier, "sessionId") == sessionId) continue;
        sessions.push_back(std::move(earlier));
    }
    entries.write(key, sessions.dump());
}

} // namespace telvora::host
