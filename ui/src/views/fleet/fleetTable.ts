// The fleet table's rows as the technician asked for them: searched, filtered by band, sorted.
// A computer without a score (its latest scan was unusable) has nothing to rank by score or
// problems, and a scan without a readable date nothing to rank by age: those go last whichever
// way the column is sorted, so turning the order round never puts the unknown first.
import type { FleetBand, FleetRow } from '../../host/fleetClient';
import type { Locale } from '../../i18n/locales';
import type { SortState } from '../explorers/explorerSort';

export type FleetSortColumn = 'name' | 'score' | 'problems' | 'age';
export type FleetSort = SortState<FleetSortColumn>;

export type FleetBandFilter = 'all' | FleetBand | 'unavailable';

export const fleetBandFilters: readonly FleetBandFilter[] = [
  'all',
  'healthy',
  'needsAttention',
  'degraded',
  'critical',
  'unavailable',
];

// The worst first, as the host lists them.
export const defaultFleetSort: FleetSort = { key: 'score', direction: 'ascending' };

const dayMs = 24 * 60 * 60 * 1000;
export const staleAfterDays = 7;

// Whole days since the scan finished; null when its time does not read.
export function scanAgeDays(finishedAt: string, nowMs: number): number | null {
  const finished = Date.parse(finishedAt);
  if (Number.isNaN(finished)) return null;
  return Math.max(0, Math.floor((nowMs - finished) / dayMs));
}

// Not scanned for seven days or more. A scan whose time does not read cannot show that the
// computer was seen lately, so it counts as not scanned.
export function isStale(row: Pick<FleetRow, 'finishedAt'>, nowMs: number): boolean {
  const finished = Date.parse(row.finishedAt);
  return Number.isNaN(finished) || nowMs - finished >= staleAfterDays * dayMs;
}

export function rowBand(row: Pick<FleetRow, 'usable' | 'band'>): FleetBand | 'unavailable' {
  return row.usable && row.band !== null ? row.band : 'unavailable';
}

export function matchesBand(row: FleetRow, filter: FleetBandFilter): boolean {
  return filter === 'all' || rowBand(row) === filter;
}

// Case does not matter; the names and the top problem's title in the language on screen count.
export function matchesSearch(row: FleetRow, search: string, locale: Locale): boolean {
  const wanted = search.trim().toLocaleLowerCase(locale);
  if (wanted === '') return true;
  return [row.computerName, row.targetComputerName, row.topProblem?.titles[locale] ?? ''].some(
    (field) => field.toLocaleLowerCase(locale).includes(wanted),
  );
}

const nameOrder = new Intl.Collator('en', { sensitivity: 'base', numeric: true });

function byName(a: FleetRow, b: FleetRow): number {
  return (
    nameOrder.compare(a.computerName, b.computerName) ||
    nameOrder.compare(a.targetComputerName, b.targetComputerName)
  );
}

// The figure a column ranks by; null is unknown.
function sortFigure(row: FleetRow, column: FleetSortColumn): number | null {
  switch (column) {
    case 'score':
      return row.usable ? row.healthScore : null;
    case 'problems':
      return row.usable ? row.problemCount : null;
    case 'age': {
      // Older scans have a larger age: the finish time, negated.
      const finished = Date.parse(row.finishedAt);
      return Number.isNaN(finished) ? null : -finished;
    }
    case 'name':
      return 0;
  }
}

export function sortFleetRows(rows: readonly FleetRow[], sort: FleetSort): FleetRow[] {
  const sign = sort.direction === 'ascending' ? 1 : -1;
  if (sort.key === 'name') return [...rows].sort((a, b) => sign * byName(a, b));
  return [...rows].sort((a, b) => {
    const x = sortFigure(a, sort.key);
    const y = sortFigure(b, sort.key);
    if (x === null || y === null) {
      if (x !== y) return x === null ? 1 : -1;
      return byName(a, b);
    }
    return sign * (x - y) || byName(a, b);
  });
}

export function shownFleetRows(
  rows: readonly FleetRow[],
  options: { search: string; band: FleetBandFilter; sort: FleetSort; locale: Locale },
): FleetRow[] {
  const kept = rows.filter(
    (row) => matchesBand(row, options.band) && matchesSearch(row, options.search, options.locale),
  );
  return sortFleetRows(kept, options.sort);
}

// A column opened for the first time starts in the order a technician looks for first: the
// most problems; otherwise a second press turns the order round.
export function nextFleetSort(current: FleetSort, column: FleetSortColumn): FleetSort {
  if (current.key === column) {
    return {
      key: column,
      direction: current.direction === 'ascending' ? 'descending' : 'ascending',
    };
  }
  return { key: column, direction: column === 'problems' ? 'descending' : 'ascending' };
}
