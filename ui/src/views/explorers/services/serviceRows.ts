// The services table's rows, with their assessment, filters and sort orders.
import type { Locale } from '../../../i18n/locales';
import { matchesSearch, searchQueryOf, searchTextOf } from '../explorerSearch';
import {
  compareTexts,
  explorerCollator,
  sortedRows,
  type Ordered,
  type SortState,
} from '../explorerSort';
import {
  assessService,
  needsReview,
  serviceAssessmentRank,
  type ServiceAssessment,
} from './serviceAssessment';
import type { WindowsService } from './serviceInventory';

export type ServiceFilter = 'all' | 'running' | 'stopped' | 'attention' | 'critical';
export const serviceFilters: readonly ServiceFilter[] = [
  'all',
  'running',
  'stopped',
  'attention',
  'critical',
];

export type ServiceSortKey = 'assessment' | 'displayName' | 'state' | 'startMode';

export const defaultServiceSort: SortState<ServiceSortKey> = {
  key: 'assessment',
  direction: 'ascending',
};

export interface ServiceRow extends Ordered {
  service: WindowsService;
  assessment: ServiceAssessment;
  reviewNeeded: boolean;
  // "{rank}-{displayName}": the assessment sort compares this text.
  assessmentSortText: string;
  searchText: string;
}

export function serviceRowsOf(services: readonly WindowsService[], locale: Locale): ServiceRow[] {
  return services.map((service, order) => {
    const assessment = assessService(service);
    return {
      service,
      order,
      assessment,
      reviewNeeded: needsReview(assessment),
      assessmentSortText: `${serviceAssessmentRank[assessment]}-${service.displayName}`,
      searchText: searchTextOf(
        [service.displayName, service.name, service.description, service.startName],
        locale,
      ),
    };
  });
}

export function servicesNeedingReview(rows: readonly ServiceRow[]): number {
  return rows.filter((row) => row.reviewNeeded).length;
}

function sortTextOf(row: ServiceRow, key: ServiceSortKey): string {
  switch (key) {
    case 'assessment':
      return row.assessmentSortText;
    case 'displayName':
      return row.service.displayName;
    case 'state':
      return row.service.state;
    case 'startMode':
      return row.service.startMode;
  }
}

export function sortServiceRows(
  rows: readonly ServiceRow[],
  sort: SortState<ServiceSortKey>,
  locale: Locale,
): ServiceRow[] {
  const collator = explorerCollator(locale);
  return sortedRows(
    rows,
    (left, right) =>
      compareTexts(collator, sortTextOf(left, sort.key), sortTextOf(right, sort.key)),
    sort.direction,
  );
}

function passesFilter(row: ServiceRow, filter: ServiceFilter): boolean {
  switch (filter) {
    case 'all':
      return true;
    case 'running':
      return row.service.state === 'Running';
    case 'stopped':
      return row.service.state === 'Stopped';
    case 'attention':
      return row.reviewNeeded;
    case 'critical':
      return row.service.isTelvoraCritical;
  }
}

export function visibleServiceRows(
  rows: readonly ServiceRow[],
  filter: ServiceFilter,
  query: string,
  locale: Locale,
): readonly ServiceRow[] {
  const wanted = searchQueryOf(query, locale);
  if (filter === 'all' && wanted === '') return rows;
  return rows.filter((row) => passesFilter(row, filter) && matchesSearch(row.searchText, wanted));
}
