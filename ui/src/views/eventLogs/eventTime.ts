// Event times in the reader's language: medium date and short time.
import type { Locale } from '../../i18n/locales';

const formats: Record<Locale, Intl.DateTimeFormat> = {
  en: new Intl.DateTimeFormat('en-US', { dateStyle: 'medium', timeStyle: 'short' }),
  fr: new Intl.DateTimeFormat('fr-FR', { dateStyle: 'medium', timeStyle: 'short' }),
};

// "—" when empty; text that is not a time is shown as collected.
export function eventTime(text: string, locale: Locale): string {
  if (text.trim() === '') return '—';
  const time = Date.parse(text);
  return Number.isNaN(time) ? text : formats[locale].format(time);
}
