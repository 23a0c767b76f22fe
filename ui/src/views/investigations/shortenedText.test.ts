import { describe, expect, it } from 'vitest';
import { investigationTime } from './investigationTime';
import { shortenedText } from './shortenedText';

describe('text shortening', () => {
  it.each([
    ['  one\n\ttwo   three ', 20, 'one two three'],
    ['abcdefghij', 10, 'abcdefghij'],
    ['abcdefghijk', 10, 'abcdefghi…'],
    // Characters outside the basic plane count once and are never split.
    ['😀😀😀😀😀😀', 5, '😀😀😀😀…'],
    ['   ', 10, '—'],
    [null, 10, '—'],
  ])('%j within %i reads %j', (text, limit, shown) => {
    expect(shortenedText(text, limit)).toBe(shown);
  });
});

describe('investigation times', () => {
  it.each([
    [null, 'en', '—'],
    ['  ', 'en', '—'],
    ['yesterday-ish', 'fr', 'yesterday-ish'],
    ['2026-11-05T12:00:00Z', 'en', /^Nov 5, 2026/],
    ['2026-11-05T12:00:00Z', 'fr', /^5 nov\. 2026/],
  ] as const)('%j in %s reads %s', (value, locale, shown) => {
    const written = investigationTime(value, locale);
    if (typeof shown === 'string') expect(written).toBe(shown);
    else expect(written).toMatch(shown);
  });
});
