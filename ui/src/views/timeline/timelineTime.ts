// Timeline times in the reader's language: the full date over each day, the hour on each item.
// A day that cannot be read is headed "—"; an hour that cannot be read is shown as collected.
import type { Locale } from '../../i18n/locales';

const localeTags: Record<Locale, string> = { en: 'en-US', fr: 'fr-FR' };

const dayFormats = new Map<Locale, Intl.DateTimeFormat>();
const hourFormats = new Map<Locale, Intl.DateTimeFormat>();

function format(
  formats: Map<Locale, Intl.DateTimeFormat>,
  locale: Locale,
  options: Intl.DateTimeFormatOptions,
  observedAt: string,
  unreadable: string,
): string {
  const time = Date.parse(observedAt);
  if (Number.isNaN(time)) return unreadable;
  let shown = formats.get(locale);
  if (!shown) {
    shown = new Intl.DateTimeFormat(localeTags[locale], options);
    formats.set(locale, shown);
  }
  return shown.format(time);
}

export function timelineDay(observedAt: string, locale: Locale): string {
  return format(dayFormats, locale, { dateStyle: 'full' }, observedAt, '—');
}

export function timelineHour(observedAt: string, locale: Locale): string {
  return format(
    hourFormats,
    locale,
    { hour: '2-digit', minute: '2-digit' },
    observedAt,
    observedAt,
  );
}
