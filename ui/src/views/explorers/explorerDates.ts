// Dates as the explorers show them; a text that is no date is shown as collected.
import type { Locale } from '../../i18n/locales';

function formatLocale(locale: Locale): string {
  return locale === 'fr' ? 'fr-FR' : 'en-US';
}

const dateTimeFormats = new Map<Locale, Intl.DateTimeFormat>();
const dateFormats = new Map<Locale, Intl.DateTimeFormat>();

// A collection time or incident time: medium date with short time.
export function dateTimeText(value: string, locale: Locale): string {
  const time = Date.parse(value);
  if (Number.isNaN(time)) return value;
  let format = dateTimeFormats.get(locale);
  if (!format) {
    format = new Intl.DateTimeFormat(formatLocale(locale), {
      dateStyle: 'medium',
      timeStyle: 'short',
    });
    dateTimeFormats.set(locale, format);
  }
  return format.format(time);
}

// A driver date: Windows records the day at midnight UTC, so the day is read in UTC; read in
// the local zone it would show the day before west of Greenwich.
export function driverDateText(value: string, locale: Locale): string {
  const time = Date.parse(value);
  if (Number.isNaN(time)) return value;
  let format = dateFormats.get(locale);
  if (!format) {
    format = new Intl.DateTimeFormat(formatLocale(locale), {
      dateStyle: 'medium',
      timeZone: 'UTC',
    });
    dateFormats.set(locale, format);
  }
  return format.format(time);
}

// The line under the search row: how many rows are shown, then when the inventory was taken.
export function visibleLineOf(countText: string, collectedAt: string, locale: Locale): string {
  return collectedAt.trim() === ''
    ? countText
    : `${countText} · ${dateTimeText(collectedAt, locale)}`;
}
