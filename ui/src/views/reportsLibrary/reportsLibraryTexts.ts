// The one text of the library that the dictionary does not hold: the title of a report
// whose computer neither the registry nor the file name tells.
import type { Locale } from '../../i18n/locales';

const texts = {
  en: { untitledReport: 'Telvora report' },
  fr: { untitledReport: 'Rapport Telvora' },
} as const satisfies Record<Locale, Record<string, string>>;

export function reportsLibraryText(locale: Locale, key: keyof (typeof texts)['en']): string {
  return texts[locale][key];
}
