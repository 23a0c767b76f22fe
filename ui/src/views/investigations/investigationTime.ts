// Collected times in the reader's language: medium date and short time.
import type { Locale } from '../../i18n/locales';

const formats: Record<Locale, Intl.DateTimeFormat> = {
  en: new Intl.DateTimeFormat('en-US', { dateStyle: 'medium', timeStyle: 'short' }),
  fr: new Intl.DateTimeFormat('fr-FR', { dateStyle: 'medium', timeStyle: 'short' }),
};

// "—" when there is no time; text that is not a time is shown as collected.
export function investigationTime(value: string | null, locale: Locale): string {
  if (value === null || value.trim() === '') return '—';
  const time = Date.parse(value);
  return Number.isNaN(time) ? value : formats[locale].format(time);
}
