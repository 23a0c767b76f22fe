// The applications table's rows: searchable by name, version and publisher, sortable by those
// and by install date.
import type { Locale } from '../../../i18n/locales';
import { matchesSearch, searchQueryOf, searchTextOf } from '../explorerSearch';
import {
  compareTexts,
  explorerCollator,
  sortedRows,
  type Ordered,
  type SortState,
} from '../explorerSort';
import type { InstalledApplication } from './applicationInventory';

export type ApplicationSortKey = 'name' | 'version' | 'publisher' | 'installDate';

export const defaultApplicationSort: SortState<ApplicationSortKey> = {
  key: 'name',
  direction: 'ascending',
};

export interface ApplicationRow extends Ordered {
  application: InstalledApplication;
  searchText: string;
}

export function applicationRowsOf(
  applications: readonly InstalledApplication[],
  locale: Locale,
): ApplicationRow[] {
  return applications.map((application, order) => ({
    application,
    order,
    searchText: searchTextOf(
      [application.name, application.version, application.publisher],
      locale,
    ),
  }));
}

export function sortApplicationRows(
  rows: readonly ApplicationRow[],
  sort: SortState<ApplicationSortKey>,
  locale: Locale,
): ApplicationRow[] {
  const collator = explorerCollator(locale);
  const key = sort.key;
  return sortedRows(
    rows,
    (left, right) => compareTexts(collator, left.application[key], right.application[key]),
    sort.direction,
  );
}

export function searchApplicationRows(
  rows: readonly ApplicationRow[],
  query: string,
  locale: Locale,
): readonly ApplicationRow[] {
  const wanted = searchQueryOf(query, locale);
  return wanted === '' ? rows : rows.filter((row) => matchesSearch(row.searchText, wanted));
}
