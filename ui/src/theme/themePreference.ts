export type ThemePreference = 'light' | 'dark' | 'system';
export type ResolvedTheme = 'light' | 'dark';

export const darkSchemeQuery = '(prefers-color-scheme: dark)';

export function readThemePreference(value: string | null | undefined): ThemePreference {
  return value === 'dark' || value === 'system' || value === 'light' ? value : 'light';
}

export function resolveTheme(preference: ThemePreference, systemIsDark: boolean): ResolvedTheme {
  if (preference === 'system') return systemIsDark ? 'dark' : 'light';
  return preference;
}

export function nextThemePreference(preference: ThemePreference): ThemePreference {
  return preference === 'light' ? 'dark' : preference === 'dark' ? 'system' : 'light';
}
