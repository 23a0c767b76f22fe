export const supportedLocales = ['en', 'fr'] as const;
export type Locale = (typeof supportedLocales)[number];
export const defaultLocale: Locale = 'en';

// A stored or reported language ("fr-CA", "EN_us") reduced to a supported locale.
export function chooseLocale(value: string | null | undefined): Locale {
  const language = (value ?? '').trim().toLowerCase().split(/[-_]/)[0];
  return (supportedLocales as readonly string[]).includes(language ?? '')
    ? (language as Locale)
    : defaultLocale;
}

export function startingLocale(stored: string | null, reported: string | null | undefined): Locale {
  return chooseLocale(stored ?? reported);
}
