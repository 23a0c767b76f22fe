import { describe, expect, it } from 'vitest';
import { dictionary } from './dictionary';
import { lookUpText, type TextTables } from './lookUpText';

const tables: TextTables = {
  en: { 'a.only': 'English only', 'a.count': '{count} items of {kind}', 'a.both': 'Both' },
  fr: { 'a.count': '{count} éléments de {kind}', 'a.both': 'Les deux' },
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
  ] as const)('%s', (_case, locale, key, values, expected) => {
    expect(lookUpText(tables, locale, key, values)).toBe(expected);
  });

  it('reads the real tables', () => {
    expect(
      lookUpText(dictionary, 'en', 'remediation.progress.step', { current: 4, total: 5 }),
    ).toBe('Step 4 of 5');
    expect(lookUpText(dictionary, 'fr', 'report.saved', { path: 'C:\\r.pdf' })).toBe(
      'Rapport enregistré dans C:\\r.pdf',
    );
    expect(lookUpText(dictionary, 'en', 'modules.signals')).toBe('{count} signals');
  });
});
