// The fleet's figures at a glance: how many computers, how many in each band, how many have no
// usable latest scan, and how many have not been scanned for a week or more.
import type { FleetBand, FleetRow } from '../../host/fleetClient';
import { isStale, rowBand } from './fleetTable';

export type FleetTileCounts = Record<FleetBand | 'unavailable', number> & {
  computers: number;
  stale: number;
};

export function fleetTileCounts(rows: readonly FleetRow[], nowMs: number): FleetTileCounts {
  const counts: FleetTileCounts = {
    computers: rows.length,
    healthy: 0,
    needsAttention: 0,
    degraded: 0,
    critical: 0,
    unavailable: 0,
    stale: 0,
  };
  for (const row of rows) {
    counts[rowBand(row)] += 1;
    if (isStale(row, nowMs)) counts.stale += 1;
  }
  return counts;
}
