// The drivers table's rows, filters and sort orders.
import type { Locale } from '../../../i18n/locales';
import type { BadgeTone } from '../badgeTone';
import { matchesSearch, searchQueryOf, searchTextOf } from '../explorerSearch';
import {
  compareTexts,
  explorerCollator,
  sortedRows,
  type Ordered,
  type SortState,
} from '../explorerSort';
import type { DriverAssessment, InstalledDriver } from './driverInventory';

export type DriverFilter = 'all' | 'attention' | 'deviceErrors' | 'unsigned' | 'disabled';
export const driverFilters: readonly DriverFilter[] = [
  'all',
  'attention',
  'deviceErrors',
  'unsigned',
  'disabled',
];

export type DriverSortKey = 'assessment' | 'deviceName' | 'provider' | 'version' | 'driverDate';

export const defaultDriverSort: SortState<DriverSortKey> = {
  key: 'assessment',
  direction: 'ascending',
};

export const driverAssessmentRank: Readonly<Record<DriverAssessment, number>> = {
  deviceError: 0,
  unsignedReview: 1,
  disabled: 2,
  unknown: 3,
  healthy: 4,
};

export const driverAssessmentTone: Readonly<Record<DriverAssessment, BadgeTone>> = {
  deviceError: 'red',
  unsignedReview: 'amber',
  disabled: 'slate',
  healthy: 'emerald',
  unknown: 'emerald',
};

export function driverNeedsAttention(assessment: DriverAssessment): boolean {
  return assessment === 'deviceError' || assessment === 'unsignedReview';
}

export interface DriverRow extends Ordered {
  driver: InstalledDriver;
  searchText: string;
}

export function driverRowsOf(drivers: readonly InstalledDriver[], locale: Locale): DriverRow[] {
  return drivers.map((driver, order) => ({
    driver,
    order,
    searchText: searchTextOf(
      [
        driver.deviceName,
        driver.deviceClass,
        driver.manufacturer,
        driver.provider,
        driver.version,
        driver.infName,
        driver.driverName,
        driver.deviceId,
        ...driver.hardwareIds,
      ],
      locale,
    ),
  }));
}

export function sortDriverRows(
  rows: readonly DriverRow[],
  sort: SortState<DriverSortKey>,
  locale: Locale,
): DriverRow[] {
  if (sort.key === 'assessment') {
    // By rank only: within a rank the inventory order stays.
    return sortedRows(
      rows,
      (left, right) =>
        driverAssessmentRank[left.driver.assessment] -
        driverAssessmentRank[right.driver.assessment],
      sort.direction,
    );
  }
  const collator = explorerCollator(locale);
  const key = sort.key;
  return sortedRows(
    rows,
    (left, right) => compareTexts(collator, left.driver[key], right.driver[key]),
    sort.direction,
  );
}

function passesFilter(driver: InstalledDriver, filter: DriverFilter): boolean {
  switch (filter) {
    case 'all':
      return true;
    case 'attention':
      return driverNeedsAttention(driver.assessment);
    case 'deviceErrors':
      return driver.assessment === 'deviceError';
    case 'unsigned':
      return driver.assessment === 'unsignedReview';
    case 'disabled':
      return driver.assessment === 'disabled';
  }
}

export function visibleDriverRows(
  rows: readonly DriverRow[],
  filter: DriverFilter,
  query: string,
  locale: Locale,
): readonly DriverRow[] {
  const wanted = searchQueryOf(query, locale);
  if (filter === 'all' && wanted === '') return rows;
  return rows.filter(
    (row) => passesFilter(row.driver, filter) && matchesSearch(row.searchText, wanted),
  );
}
