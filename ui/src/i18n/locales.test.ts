import { describe, expect, it } from 'vitest';
import { chooseLocale, startingLocale } from './locales';

describe('locale choice', () => {
  it.each([
    ['fr-CA', 'fr'],
    ['FR_fr', 'fr'],
    [' fr ', 'fr'],
    ['de', 'en'],
    ['en-US', 'en'],
    ['', 'en'],
    [null, 'en'],
    ['french', 'en'],
  ] as const)('%s gives %s', (value, expected) => {
    expect(chooseLocale(value)).toBe(expected);
  });

  it('prefers the stored locale, else the reported language', () => {
    expect(startingLocale('en', 'fr-CA')).toBe('en');
    expect(startingLocale(null, 'fr-CA')).toBe('fr');
    expect(startingLocale('de', 'fr-CA')).toBe('en');
  });
});
