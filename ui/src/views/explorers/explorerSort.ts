// Column sorting shared by the explorers: the active column and its direction, and text
// comparison in the language's collation with numbers compared by value.
import type { Locale } from '../../i18n/locales';

export type SortDirection = 'ascending' | 'descending';

export interface SortState<Key extends string> {
  key: Key;
  direction: SortDirection;
}

// The active heading reverses; another heading starts ascending.
export function nextSort<Key extends string>(current: SortState<Key>, key: Key): SortState<Key> {
  if (current.key === key) {
    return { key, direction: current.direction === 'ascending' ? 'descending' : 'ascending' };
  }
  return { key, direction: 'ascending' };
}

const collators = new Map<Locale, Intl.Collator>();

// Letter case and accents are ignored; "Name 2" comes before "Name 10".
export function explorerCollator(locale: Locale): Intl.Collator {
  let collator = collators.get(locale);
  if (!collator) {
    collator = new Intl.Collator(locale, { numeric: true, sensitivity: 'base' });
    collators.set(locale, collator);
  }
  return collator;
}

export interface Ordered {
  // Position in the inventory, which breaks ties.
  order: number;
}

// A new sorted list; equal rows keep the inventory order in either direction.
export function sortedRows<Row extends Ordered>(
  rows: readonly Row[],
  compare: (left: Row, right: Row) => number,
  direction: SortDirection,
): Row[] {
  const sign = direction === 'ascending' ? 1 : -1;
  return [...rows].sort((left, right) => sign * compare(left, right) || left.order - right.order);
}

// A missing value counts as the empty text.
export function compareTexts(
  collator: Intl.Collator,
  left: string | null,
  right: string | null,
): number {
  return collator.compare(left ?? '', right ?? '');
}
