import { describe, expect, it } from 'vitest';
import { historyEntry } from './historyFixtures';
import { historyStatistics } from './historyStatistics';

describe('history statistics', () => {
  it('reads the latest, best and worst scores and the mean duration', () => {
    const entries = [
      historyEntry('c', { healthScore: 81, durationMs: 9_000 }),
      historyEntry('b', { healthScore: 95, durationMs: 12_000 }),
      historyEntry('a', { healthScore: 64, durationMs: 30_000 }),
    ];
    expect(historyStatistics(entries)).toEqual({
      scanCount: 3,
      latestScore: 81,
      bestScore: 95,
      worstScore: 64,
      averageDurationMs: 17_000,
    });
  });

  it('has no figures for an empty history', () => {
    expect(historyStatistics([])).toEqual({
      scanCount: 0,
      latestScore: null,
      bestScore: null,
      worstScore: null,
      averageDurationMs: null,
    });
  });
});
