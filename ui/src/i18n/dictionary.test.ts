import { describe, expect, it } from 'vitest';
import { dictionary, dictionaryFamilies } from './dictionary';
import type { Locale } from './locales';
import { lookUpText } from './lookUpText';

// The names a text fills, whether as "{name}" or as a word form "{name:…|…}".
const placeholders = (text: string) =>
  [...new Set([...text.matchAll(/\{([A-Za-z0-9_]+)(?::[^{}]*)?\}/g)].map((m) => m[1]))].sort();

describe('dictionary tables', () => {
  it('has the same 834 keys in English and French, across 42 families', () => {
    const en = Object.keys(dictionary.en);
    const fr = Object.keys(dictionary.fr);
    expect(en).toHaveLength(834);
    expect([...fr].sort()).toEqual([...en].sort());
    expect(Object.keys(dictionaryFamilies)).toHaveLength(42);
  });

  it('keeps each key in its family, in lower camel case segments', () => {
    for (const [family, texts] of Object.entries(dictionaryFamilies)) {
      for (const key of Object.keys(texts.en)) {
        expect(key.split('.')[0]).toBe(family);
        expect(key).toMatch(/^[a-z][A-Za-z0-9]*(\.[a-z][A-Za-z0-9]*)+$/);
      }
    }
  });

  it('uses the same placeholders in both languages, and no empty text', () => {
    for (const [key, english] of Object.entries(dictionary.en)) {
      const french = dictionary.fr[key] ?? '';
      expect(placeholders(french), key).toEqual(placeholders(english));
      expect(english.trim(), key).not.toBe('');
      expect(french.trim(), key).not.toBe('');
    }
  });

  it('writes every word form as a singular and a plural, and no count with "(s)"', () => {
    for (const table of [dictionary.en, dictionary.fr]) {
      for (const [key, text] of Object.entries(table)) {
        for (const [, forms] of text.matchAll(/\{[A-Za-z0-9_]+:([^{}]*)\}/g)) {
          expect(
            forms?.split('|').map((form) => form.trim() !== ''),
            key,
          ).toEqual([true, true]);
        }
        expect(text, key).not.toMatch(/\(s\)|\(x\)/);
      }
    }
  });

  it.each([
    ['en', 'operations.sessionCount', ['0 sessions', '1 session', '2 sessions']],
    ['fr', 'operations.sessionCount', ['0 session', '1 session', '2 sessions']],
    ['en', 'modules.signals', ['0 signals', '1 signal', '2 signals']],
    ['fr', 'modules.signals', ['0 signal', '1 signal', '2 signaux']],
    ['en', 'applications.failureCount', ['0 failures', '1 failure', '2 failures']],
    ['fr', 'applications.failureCount', ['0 échec', '1 échec', '2 échecs']],
    ['en', 'updatesWorkspace.daysAgo', ['0 days ago', '1 day ago', '2 days ago']],
    ['fr', 'updatesWorkspace.daysAgo', ['Il y a 0 jour', 'Il y a 1 jour', 'Il y a 2 jours']],
    ['fr', 'drivers.visible', ['0 affiché', '1 affiché', '2 affichés']],
    [
      'en',
      'servicesExplorer.summary',
      ['0 services detected on PC', '1 service detected on PC', '2 services detected on PC'],
    ],
    [
      'fr',
      'drivers.summary',
      ['0 pilote détecté sur PC', '1 pilote détecté sur PC', '2 pilotes détectés sur PC'],
    ],
  ] as const)('in %s, %s reads for 0, 1 and 2', (locale: Locale, key, expected) => {
    const read = [0, 1, 2].map((count) =>
      lookUpText(dictionary, locale, key, { count, computer: 'PC' }),
    );
    expect(read).toEqual(expected);
  });

  it('agrees each figure of a text with its own word', () => {
    const values = { total: 1, warnings: 2, critical: 0 };
    expect(lookUpText(dictionary, 'en', 'technical.summary', values)).toBe(
      '1 signal · 2 warnings · 0 critical',
    );
    expect(lookUpText(dictionary, 'fr', 'technical.summary', values)).toBe(
      '1 signal · 2 avertissements · 0 critique',
    );
    expect(
      lookUpText(dictionary, 'fr', 'runtime.limitationsSummary', {
        completed: 1,
        expected: 3,
        limited: 1,
      }),
    ).toBe('1/3 collecteurs terminés ; 1 collecteur a signalé une limitation.');
  });

  it('writes French with its own typography', () => {
    for (const [key, french] of Object.entries(dictionary.fr)) {
      expect(french, key).not.toMatch(/'/);
      expect(french, key).not.toMatch(/\.\.\./);
      expect(french, key).not.toMatch(/[^\s(]:(\s|$)/);
    }
  });

  it('states the stored-scan limit the history keeps', () => {
    expect(dictionary.en['history.storageNote']).toMatch(/30/);
    expect(dictionary.fr['history.storageNote']).toMatch(/30/);
  });
});
