import { describe, expect, it } from 'vitest';
import { entryChange } from './entryChange';
import { historyEntry } from './historyFixtures';

describe('change of an entry', () => {
  const entries = [
    historyEntry('newest', { healthScore: 88, problemIds: ['problem.b', 'problem.c'] }),
    historyEntry('middle', { healthScore: 71, problemIds: ['problem.a', 'problem.b'] }),
    historyEntry('oldest', { healthScore: 71, problemIds: [] }),
  ];

  it('compares an entry with the next older one', () => {
    expect(entryChange(entries, 0)).toEqual({
      scoreDelta: 17,
      resolved: ['problem.a'],
      added: ['problem.c'],
      remaining: ['problem.b'],
    });
    expect(entryChange(entries, 1)).toEqual({
      scoreDelta: 0,
      resolved: [],
      added: ['problem.a', 'problem.b'],
      remaining: [],
    });
  });

  it('has none for the oldest entry', () => {
    expect(entryChange(entries, 2)).toBeNull();
    expect(entryChange(entries.slice(0, 1), 0)).toBeNull();
  });
});
