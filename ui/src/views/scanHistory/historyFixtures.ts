// Small history entries for the tests: only what a case changes is written out.
import type { ScanHistoryEntry } from '../../model/scanHistory';

export function historyEntry(
  scanId: string,
  change: Partial<ScanHistoryEntry> & { problemIds?: string[] } = {},
): ScanHistoryEntry {
  const { problemIds = [], ...fields } = change;
  return {
    schemaVersion: '1.0',
    scanId,
    targetComputerName: 'localhost',
    computerName: 'HR-LT-0117',
    startedAt: '2026-03-02T09:00:00.000Z',
    finishedAt: '2026-03-02T09:00:12.000Z',
    durationMs: 12_000,
    healthScore: 90,
    problemCount: problemIds.length,
    diagnosisCount: 0,
    signalCount: 40,
    warningSignalCount: 0,
    criticalSignalCount: 0,
    problems: problemIds.map((id) => ({ id, title: id, severity: 'medium', confidence: 80 })),
    ...fields,
  };
}

// Newest first, as the store gives them: the first score is the latest scan's.
export function historyOfScores(scores: readonly number[]): ScanHistoryEntry[] {
  return scores.map((healthScore, index) =>
    historyEntry(`scan-${scores.length - index}`, {
      healthScore,
      finishedAt: new Date(Date.UTC(2026, 2, 1 + scores.length - index, 9)).toISOString(),
    }),
  );
}
