import { describe, expect, it } from 'vitest';
import {
  defaultFleetSort,
  isStale,
  nextFleetSort,
  scanAgeDays,
  shownFleetRows,
  sortFleetRows,
  type FleetSort,
} from './fleetTable';
import { fleetRow, unavailableRow } from './fleetRowFixtures';

const names = (rows: readonly { computerName: string }[]) => rows.map((row) => row.computerName);

const rows = [
  fleetRow({
    computerName: 'FLEET-0010',
    healthScore: 62,
    band: 'degraded',
    problemCount: 3,
    finishedAt: '2026-12-10T08:00:00.000Z',
  }),
  unavailableRow('OFFLINE-PC', '2026-12-16T09:00:00.000Z'),
  fleetRow({
    computerName: 'fleet-0002',
    healthScore: 95,
    band: 'healthy',
    problemCount: 0,
    finishedAt: '2026-12-16T10:00:00.000Z',
  }),
  fleetRow({
    computerName: 'FLEET-0003',
    healthScore: 62,
    band: 'degraded',
    problemCount: 1,
    finishedAt: 'not a time',
  }),
  fleetRow({
    computerName: 'ÉCOLE-PC',
    healthScore: 80,
    band: 'needsAttention',
    problemCount: 2,
    finishedAt: '2026-12-01T08:00:00.000Z',
    topProblem: {
      id: 'problem.componentstore.dismrepairable',
      severity: 'high',
      titles: { en: 'Component store is repairable', fr: 'Magasin des composants réparable' },
    },
  }),
];

describe('fleet table order', () => {
  it.each<[FleetSort, string[]]>([
    // Equal scores fall back to the name, numbers in names read as numbers.
    [
      { key: 'score', direction: 'ascending' },
      ['FLEET-0003', 'FLEET-0010', 'ÉCOLE-PC', 'fleet-0002', 'OFFLINE-PC'],
    ],
    // Turned round, the unavailable computer stays last.
    [
      { key: 'score', direction: 'descending' },
      ['fleet-0002', 'ÉCOLE-PC', 'FLEET-0003', 'FLEET-0010', 'OFFLINE-PC'],
    ],
    [
      { key: 'name', direction: 'ascending' },
      ['ÉCOLE-PC', 'fleet-0002', 'FLEET-0003', 'FLEET-0010', 'OFFLINE-PC'],
    ],
    [
      { key: 'name', direction: 'descending' },
      ['OFFLINE-PC', 'FLEET-0010', 'FLEET-0003', 'fleet-0002', 'ÉCOLE-PC'],
    ],
    [
      { key: 'problems', direction: 'descending' },
      ['FLEET-0010', 'ÉCOLE-PC', 'FLEET-0003', 'fleet-0002', 'OFFLINE-PC'],
    ],
    [
      { key: 'problems', direction: 'ascending' },
      ['fleet-0002', 'FLEET-0003', 'ÉCOLE-PC', 'FLEET-0010', 'OFFLINE-PC'],
    ],
    // Youngest first; the scan whose time does not read goes last both ways.
    [
      { key: 'age', direction: 'ascending' },
      ['fleet-0002', 'OFFLINE-PC', 'FLEET-0010', 'ÉCOLE-PC', 'FLEET-0003'],
    ],
    [
      { key: 'age', direction: 'descending' },
      ['ÉCOLE-PC', 'FLEET-0010', 'OFFLINE-PC', 'fleet-0002', 'FLEET-0003'],
    ],
  ])('sorts by %j', (sort, expected) => {
    expect(names(sortFleetRows(rows, sort))).toEqual(expected);
  });

  it('leaves the list it was given as it was', () => {
    const before = names(rows);
    sortFleetRows(rows, { key: 'name', direction: 'descending' });
    expect(names(rows)).toEqual(before);
  });

  it('opens a column in its first order and turns it round on the second press', () => {
    expect(nextFleetSort(defaultFleetSort, 'score')).toEqual({
      key: 'score',
      direction: 'descending',
    });
    expect(nextFleetSort(defaultFleetSort, 'problems').direction).toBe('descending');
    expect(nextFleetSort(defaultFleetSort, 'name').direction).toBe('ascending');
  });
});

describe('fleet table search and band', () => {
  const shown = (
    search: string,
    band: Parameters<typeof shownFleetRows>[1]['band'],
    locale: 'en' | 'fr' = 'en',
  ) => names(shownFleetRows(rows, { search, band, sort: defaultFleetSort, locale }));

  it('finds names without regard to case, and the top problem in the language on screen', () => {
    expect(shown('FLEET-000', 'all')).toEqual(['FLEET-0003', 'fleet-0002']);
    expect(shown('  école ', 'all')).toEqual(['ÉCOLE-PC']);
    expect(shown('repairable', 'all', 'en')).toEqual(['ÉCOLE-PC']);
    expect(shown('repairable', 'all', 'fr')).toEqual([]);
    expect(shown('RÉPARABLE', 'all', 'fr')).toEqual(['ÉCOLE-PC']);
    // The typed target counts as well as the reported name.
    expect(shown('offline-pc', 'all')).toEqual(['OFFLINE-PC']);
  });

  it('keeps one band, the unavailable computers, or all of them', () => {
    expect(shown('', 'degraded')).toEqual(['FLEET-0003', 'FLEET-0010']);
    expect(shown('', 'unavailable')).toEqual(['OFFLINE-PC']);
    expect(shown('', 'critical')).toEqual([]);
    expect(shown('', 'all')).toHaveLength(rows.length);
    expect(shown('0010', 'degraded')).toEqual(['FLEET-0010']);
  });
});

describe('scan age', () => {
  const now = Date.parse('2026-12-17T10:00:00.000Z');
  it.each([
    ['2026-12-10T10:00:00.000Z', 7, true],
    ['2026-12-10T10:00:00.001Z', 6, false],
    ['2026-12-17T10:00:00.000Z', 0, false],
    // A clock behind the computer's: not a negative age.
    ['2026-12-18T10:00:00.000Z', 0, false],
    ['2026-11-17T10:00:00.000Z', 30, true],
  ])('a scan finished at %s is %i days old (stale: %s)', (finishedAt, days, stale) => {
    expect(scanAgeDays(finishedAt, now)).toBe(days);
    expect(isStale({ finishedAt }, now)).toBe(stale);
  });

  it('counts a scan whose time does not read as not scanned lately', () => {
    expect(scanAgeDays('', now)).toBeNull();
    expect(isStale({ finishedAt: 'yesterday' }, now)).toBe(true);
  });
});
