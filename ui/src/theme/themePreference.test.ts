import { describe, expect, it } from 'vitest';
import { nextThemePreference, readThemePreference, resolveTheme } from './themePreference';

describe('theme', () => {
  it('reads unknown stored values as light', () => {
    expect(['light', 'dark', 'system', 'Dark', '', null].map(readThemePreference)).toEqual([
      'light',
      'dark',
      'system',
      'light',
      'light',
      'light',
    ]);
  });

  it('resolves system through the operating system only', () => {
    expect(resolveTheme('system', true)).toBe('dark');
    expect(resolveTheme('system', false)).toBe('light');
    expect(resolveTheme('light', true)).toBe('light');
    expect(resolveTheme('dark', false)).toBe('dark');
  });

  it('cycles light, dark, system', () => {
    expect(nextThemePreference('light')).toBe('dark');
    expect(nextThemePreference('dark')).toBe('system');
    expect(nextThemePreference('system')).toBe('light');
  });
});
