import type { ScanHistoryEntry } from '../../model/scanHistory';

export interface EntryChange {
  scoreDelta: number;
  resolved: string[];
  added: string[];
  remaining: string[];
}

function problemIds(entry: ScanHistoryEntry): string[] {
  return [...new Set(entry.problems.map((problem) => problem.id))];
}

// What changed between an entry and the next older one of the list (newest first); the
// oldest entry has nothing to be compared with.
export function entryChange(
  entries: readonly ScanHistoryEntry[],
  index: number,
): EntryChange | null {
  const entry = entries[index];
  const older = entries[index + 1];
  if (!entry || !older) return null;
  const now = problemIds(entry);
  const before = problemIds(older);
  return {
    scoreDelta: entry.healthScore - older.healthScore,
    resolved: before.filter((id) => !now.includes(id)),
    added: now.filter((id) => !before.includes(id)),
    remaining: now.filter((id) => before.includes(id)),
  };
}
