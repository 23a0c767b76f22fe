import { describe, expect, it } from 'vitest';
import { dictionary, dictionaryFamilies } from './dictionary';

const placeholders = (text: string) =>
  [...text.matchAll(/\{([A-Za-z0-9_]+)\}/g)].map((m) => m[1]).sort();

describe('dictionary tables', () => {
  it('has the same 764 keys in English and French, across 40 families', () => {
    const en = Object.keys(dictionary.en);
    const fr = Object.keys(dictionary.fr);
    expect(en).toHaveLength(764);
    expect([...fr].sort()).toEqual([...en].sort());
    expect(Object.keys(dictionaryFamilies)).toHaveLength(40);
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
