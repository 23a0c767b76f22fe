import type { Locale } from './locales';
import { pluralForm } from './pluralForm';

export type TextValues = Readonly<Record<string, string | number | null | undefined>>;
export type TextTables = Readonly<Record<Locale, Readonly<Record<string, string>>>>;

// "{name}", or "{name:singular|plural}" for the word that agrees with the number in name.
const placeholder = /\{([A-Za-z0-9_]+)(?::([^{}|]*)\|([^{}|]*))?\}/g;

// Views pass counts as numbers, sometimes already written ("+2"); anything else is no count.
function countOf(value: string | number): number | null {
  const count = typeof value === 'number' ? value : value.trim() === '' ? NaN : Number(value);
  return Number.isFinite(count) ? count : null;
}

// The key's text in the locale, else in English, else the key itself; placeholders with a
// value are filled, the others stay as written. A word form follows the rule of the language
// the text is written in, and takes the plural for a value that is not a number.
export function lookUpText(
  tables: TextTables,
  locale: Locale,
  key: string,
  values?: TextValues,
): string {
  const own = tables[locale][key];
  const language: Locale = own === undefined ? 'en' : locale;
  const text = own ?? tables.en[key] ?? key;
  if (!values) return text;
  return text.replace(
    placeholder,
    (whole, name: string, singular: string | undefined, plural: string | undefined) => {
      const value = values[name];
      if (value === undefined || value === null) return whole;
      if (singular === undefined || plural === undefined) return String(value);
      const count = countOf(value);
      return count !== null && pluralForm(language, count) === 'singular' ? singular : plural;
    },
  );
}
