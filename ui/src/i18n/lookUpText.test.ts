import { describe, expect, it } from 'vitest';
import { dictionary } from './dictionary';
import { lookUpText, type TextTables } from './lookUpText';

const tables: TextTables = {
  en: {
    'a.only': 'English only',
    'a.count': '{count} items of {kind}',
    'a.both': 'Both',
    'a.words': '{count} {count:session|sessions} · {n} {n:day|days}',
    'a.englishWords': '{count} {count:signal|signals}',
  },
  fr: {
    'a.count': '{count} éléments de {kind}',
    'a.both': 'Les deux',
    'a.words': '{count} {count:session|sessions} · {n} {n:jour|jours}',
  },
};

describe('lookUpText', () => {
  it.each([
    ['the locale wins', 'fr', 'a.both', undefined, 'Les deux'],
    ['a key missing in French falls back to English', 'fr', 'a.only', undefined, 'English only'],
    ['without values placeholders stay', 'en', 'a.count', undefined, '{count} items of {kind}'],
    ['values fill their placeholders', 'fr', 'a.count', { count: 3, kind: 'x' }, '3 éléments de x'],
    ['0 is a value', 'en', 'a.count', { count: 0, kind: 'y' }, '0 items of y'],
    ['placeholders without a value stay', 'en', 'a.count', { count: 2 }, '2 items of {kind}'],
    ['an unknown key shows itself', 'en', 'a.none', undefined, 'a.none'],
    [
      'word forms without a value stay',
      'en',
      'a.words',
      { count: 1 },
      '1 session · {n} {n:day|days}',
    ],
  ] as const)('%s', (_case, locale, key, values, expected) => {
    expect(lookUpText(tables, locale, key, values)).toBe(expected);
  });

  it.each([
    ['en', 0, '0 sessions · 0 days'],
    ['en', 1, '1 session · 1 day'],
    ['en', 2, '2 sessions · 2 days'],
    ['en', -1, '-1 session · -1 day'],
    ['en', 1.5, '1.5 sessions · 1.5 days'],
    ['fr', 0, '0 session · 0 jour'],
    ['fr', 1, '1 session · 1 jour'],
    ['fr', 2, '2 sessions · 2 jours'],
    ['fr', 1.5, '1.5 session · 1.5 jour'],
  ] as const)('in %s, %d takes its word form', (locale, count, expected) => {
    expect(lookUpText(tables, locale, 'a.words', { count, n: count })).toBe(expected);
  });

  it.each([
    ['a number already written', '+1', '+1 session'],
    ['a written plural number', '12', '12 sessions'],
    ['a dash for a missing figure', '—', '— sessions'],
    ['blank text', '', ' sessions'],
  ])('%s as a count takes its form', (_case, count, expected) => {
    expect(lookUpText(tables, 'en', 'a.words', { count, n: 1 })).toBe(`${expected} · 1 day`);
  });

  it('follows English agreement for an English text shown in French', () => {
    expect(lookUpText(tables, 'fr', 'a.englishWords', { count: 0 })).toBe('0 signals');
  });

  it('reads the real tables', () => {
    expect(
      lookUpText(dictionary, 'en', 'remediation.progress.step', { current: 4, total: 5 }),
    ).toBe('Step 4 of 5');
    expect(lookUpText(dictionary, 'fr', 'report.saved', { path: 'C:\\r.pdf' })).toBe(
      'Rapport enregistré dans C:\\r.pdf',
    );
    expect(lookUpText(dictionary, 'en', 'modules.signals')).toBe('{count} {count:signal|signals}');
  });
});
