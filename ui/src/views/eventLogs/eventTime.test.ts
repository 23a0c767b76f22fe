import { describe, expect, it } from 'vitest';
import { eventTime } from './eventTime';

describe('event time', () => {
  it.each([
    ['', 'en', '—'],
    ['   ', 'fr', '—'],
    ['last Tuesday', 'en', 'last Tuesday'],
  ] as const)('shows %j as %j', (text, locale, expected) => {
    expect(eventTime(text, locale)).toBe(expected);
  });

  it('writes a time as a medium date and a short time of the language', () => {
    expect(eventTime('2026-12-15T12:00:00Z', 'en')).toMatch(
      /^Dec 1[45], 2026, \d{1,2}:\d\d [AP]M$/,
    );
    expect(eventTime('2026-12-15T12:00:00Z', 'fr')).toMatch(/^1[45] déc\. 2026, \d\d:\d\d$/);
  });
});
