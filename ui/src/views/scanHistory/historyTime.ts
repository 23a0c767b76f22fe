// Scan times in the reader's language, in the two short shapes of the history (the medium
// date and time is the operations pages' own).
import type { Locale } from '../../i18n/locales';

function formats(options: Intl.DateTimeFormatOptions): Record<Locale, Intl.DateTimeFormat> {
  return {
    en: new Intl.DateTimeFormat('en-US', options),
    fr: new Intl.DateTimeFormat('fr-FR', options),
  };
}

const cardFormats = formats({ day: 'numeric', month: 'short', hour: '2-digit', minute: '2-digit' });
const axisDayFormats = formats({ month: 'short', day: 'numeric' });
const axisHourFormats = formats({ hour: '2-digit', minute: '2-digit' });

function timeOf(text: string): number | null {
  const time = Date.parse(text);
  return Number.isNaN(time) ? null : time;
}

// Day, short month, hour and minute, for an endpoint card; text that is not a time is shown
// as stored.
export function cardTime(text: string | null | undefined, locale: Locale): string {
  if (!text || text.trim() === '') return '—';
  const time = timeOf(text);
  return time === null ? text : cardFormats[locale].format(time);
}

// Under a chart point, short month and day above hour and minute, so that twelve points fit
// side by side; nothing at all when the time cannot be read.
export function axisTime(text: string, locale: Locale): [string, string] | null {
  const time = timeOf(text);
  if (time === null) return null;
  return [axisDayFormats[locale].format(time), axisHourFormats[locale].format(time)];
}
