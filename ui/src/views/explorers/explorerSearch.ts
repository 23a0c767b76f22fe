// Search over the fields an explorer names. Each row's lower-cased text is made once per
// inventory and language, so a keystroke only scans prepared strings.
import type { Locale } from '../../i18n/locales';

// Cannot be typed into the search field, so a query never matches across two fields.
const fieldSeparator = '\u0000';

export function searchTextOf(fields: readonly (string | null)[], locale: Locale): string {
  return fields
    .filter((field): field is string => field !== null)
    .join(fieldSeparator)
    .toLocaleLowerCase(locale);
}

export function searchQueryOf(query: string, locale: Locale): string {
  return query.trim().toLocaleLowerCase(locale);
}

export function matchesSearch(searchText: string, wanted: string): boolean {
  return wanted === '' || searchText.includes(wanted);
}
