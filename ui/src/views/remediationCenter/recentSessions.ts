// The recent sessions of the center: the store's list, read once when the center opens, with
// the sessions finished on the page since then put in front.
import type { RemediationSession } from '../../remediation/remediationRecords';

export const recentSessionLimit = 20;
export const shownSessionRows = 8;

export function putSessionFirst(
  sessions: readonly RemediationSession[],
  session: RemediationSession,
): RemediationSession[] {
  return [session, ...sessions.filter((entry) => entry.sessionId !== session.sessionId)].slice(
    0,
    recentSessionLimit,
  );
}

// `finishedOnPage` in the order the runs finished.
export function recentSessions(
  stored: readonly RemediationSession[],
  finishedOnPage: readonly RemediationSession[],
): RemediationSession[] {
  const seen = new Set<string>();
  const unique = stored.filter((entry) => !seen.has(entry.sessionId) && seen.add(entry.sessionId));
  return finishedOnPage.reduce(putSessionFirst, unique.slice(0, recentSessionLimit));
}
