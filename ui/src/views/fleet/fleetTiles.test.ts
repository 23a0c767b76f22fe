import { describe, expect, it } from 'vitest';
import { fleetRow, unavailableRow } from './fleetRowFixtures';
import { fleetTileCounts } from './fleetTiles';

describe('fleet tiles', () => {
  it('counts every computer once in a band or as unavailable, and the ones not scanned for 7 days', () => {
    const now = Date.parse('2026-12-17T10:00:00.000Z');
    const rows = [
      fleetRow({ computerName: 'A', band: 'healthy', finishedAt: '2026-12-10T10:00:00.000Z' }),
      fleetRow({ computerName: 'B', band: 'healthy', finishedAt: '2026-12-10T10:00:01.000Z' }),
      fleetRow({ computerName: 'C', healthScore: 80, band: 'needsAttention' }),
      fleetRow({ computerName: 'D', healthScore: 60, band: 'degraded' }),
      fleetRow({ computerName: 'E', healthScore: 40, band: 'critical', finishedAt: '' }),
      unavailableRow('F', '2026-12-17T09:00:00.000Z'),
      // Usable but without a band from the host: it has nothing to be counted under but
      // unavailable, and the total still agrees with the bands.
      fleetRow({ computerName: 'G', band: null }),
    ];
    expect(fleetTileCounts(rows, now)).toEqual({
      computers: 7,
      healthy: 2,
      needsAttention: 1,
      degraded: 1,
      critical: 1,
      unavailable: 2,
      stale: 2,
    });
  });

  it('reads zero everywhere for an empty fleet', () => {
    expect(Object.values(fleetTileCounts([], Date.now()))).toEqual([0, 0, 0, 0, 0, 0, 0]);
  });
});
