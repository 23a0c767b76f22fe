// Search over provider, message and event id. The lower-cased text of every event is made once
// per list and language, so a keystroke only scans prepared strings.
import type { Locale } from '../../i18n/locales';
import type { SystemEvent } from './systemEvents';

// Cannot be typed into the search field, so a query never matches across two fields.
const fieldSeparator = '\u0000';

export function eventSearchTexts(events: readonly SystemEvent[], locale: Locale): string[] {
  return events.map((event) =>
    [event.providerName ?? '', event.message, event.idText ?? '']
      .join(fieldSeparator)
      .toLocaleLowerCase(locale),
  );
}

export function searchEvents(
  events: readonly SystemEvent[],
  searchTexts: readonly string[],
  query: string,
  locale: Locale,
): readonly SystemEvent[] {
  const wanted = query.trim().toLocaleLowerCase(locale);
  if (wanted === '') return events;
  return events.filter((_event, index) => searchTexts[index]?.includes(wanted));
}
