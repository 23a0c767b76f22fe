import type { Locale } from './locales';

export type PluralForm = 'singular' | 'plural';

// English keeps the singular for exactly one; French for anything below two ("0 session",
// "1,5 jour"). The sign never changes the word.
export function pluralForm(locale: Locale, count: number): PluralForm {
  const size = Math.abs(count);
  const singular = locale === 'fr' ? size < 2 : size === 1;
  return singular ? 'singular' : 'plural';
}
