import type { ScanHistoryEntry } from '../../model/scanHistory';

export interface HistoryStatistics {
  scanCount: number;
  latestScore: number | null;
  bestScore: number | null;
  worstScore: number | null;
  averageDurationMs: number | null;
}

// Entries come newest first, so the latest score is the first one.
export function historyStatistics(entries: readonly ScanHistoryEntry[]): HistoryStatistics {
  const first = entries[0];
  if (!first) {
    return {
      scanCount: 0,
      latestScore: null,
      bestScore: null,
      worstScore: null,
      averageDurationMs: null,
    };
  }
  const scores = entries.map((entry) => entry.healthScore);
  const totalDuration = entries.reduce((sum, entry) => sum + entry.durationMs, 0);
  return {
    scanCount: entries.length,
    latestScore: first.healthScore,
    bestScore: Math.max(...scores),
    worstScore: Math.min(...scores),
    averageDurationMs: totalDuration / entries.length,
  };
}
