// Search over provider, message and event id. The lower-cased text of every event is made once
// per list and language, and only once someone searches (or the page prepares it in idle time),
// so a keystroke only scans prepared strings.
import type { Locale } from '../../i18n/locales';
import type { SystemEvent } from './systemEvents';

// Cannot be typed into the search field, so a query never matches across two fields.
const fieldSeparator = '\u0000';

const textsByList = new WeakMap<readonly SystemEvent[], Map<Locale, readonly string[]>>();

export function eventSearchTextsOf(
  events: readonly SystemEvent[],
  locale: Locale,
): readonly string[] {
  let byLocale = textsByList.get(events);
  if (!byLocale) {
    byLocale = new Map();
    textsByList.set(events, byLocale);
  }
  let texts = byLocale.get(locale);
  if (!texts) {
    texts = events.map((event) =>
      [event.providerName ?? '', event.message, event.idText ?? '']
        .join(fieldSeparator)
        .toLocaleLowerCase(locale),
    );
    byLocale.set(locale, texts);
  }
  return texts;
}

export function searchEvents(
  events: readonly SystemEvent[],
  query: string,
  locale: Locale,
): readonly SystemEvent[] {
  const wanted = query.trim().toLocaleLowerCase(locale);
  if (wanted === '') return events;
  const texts = eventSearchTextsOf(events, locale);
  return events.filter((_event, index) => texts[index]?.includes(wanted));
}
