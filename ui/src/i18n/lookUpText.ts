import type { Locale } from './locales';

export type TextValues = Readonly<Record<string, string | number | null | undefined>>;
export type TextTables = Readonly<Record<Locale, Readonly<Record<string, string>>>>;

const placeholder = /\{([A-Za-z0-9_]+)\}/g;

// The key's text in the locale, else in English, else the key itself; placeholders with a
// value are filled, the others stay as written.
export function lookUpText(
  tables: TextTables,
  locale: Locale,
  key: string,
  values?: TextValues,
): string {
  const text = tables[locale][key] ?? tables.en[key] ?? key;
  if (!values) return text;
  return text.replace(placeholder, (whole, name: string) => {
    const value = values[name];
    return value === undefined || value === null ? whole : String(value);
  });
}
