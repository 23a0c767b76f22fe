// The endpoints the selector offers: every computer with stored scans, the one on screen first
// when the store's list does not know it yet.
import type { ComputerHistorySummary, ScanHistoryEntry } from '../../model/scanHistory';
import { sameEndpoint } from './currentEndpoint';

export function endpointList(
  summaries: readonly ComputerHistorySummary[],
  current: string,
  currentHistory: readonly ScanHistoryEntry[],
): ComputerHistorySummary[] {
  const latest = currentHistory[0];
  if (!latest || summaries.some((row) => sameEndpoint(row.computerName, current))) {
    return [...summaries];
  }
  const ownRow: ComputerHistorySummary = {
    computerName: latest.computerName || current,
    latestScore: latest.healthScore,
    latestFinishedAt: latest.finishedAt,
    scanCount: currentHistory.length,
    problemCount: latest.problemCount,
  };
  return [ownRow, ...summaries];
}

const searchLimit = 12;
const browseLimit = 8;

// A search shows up to 12 matches; without one, the 8 most recently scanned endpoints.
export function shownEndpoints(
  rows: readonly ComputerHistorySummary[],
  search: string,
): ComputerHistorySummary[] {
  const wanted = search.trim().toLowerCase();
  if (wanted === '') return rows.slice(0, browseLimit);
  return rows
    .filter((row) => row.computerName.toLowerCase().includes(wanted))
    .slice(0, searchLimit);
}
