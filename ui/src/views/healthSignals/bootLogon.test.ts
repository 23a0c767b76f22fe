import { describe, expect, it } from 'vitest';
import { bootBarWidthPercent, bootContributors } from './bootLogon';

describe('boot bar', () => {
  it.each([
    [90_000, 50],
    [180_000, 100],
    [400_000, 100],
    [3_600, 4],
    [0, 4],
    [-5_000, 4],
    ['90000', 4],
    [undefined, 4],
  ])('a boot of %j ms fills %s %%', (bootTimeMs, expected) => {
    expect(bootBarWidthPercent(bootTimeMs)).toBe(expected);
  });
});

describe('boot contributors', () => {
  it('names each by friendly name, file name or event id, and times it by degradation or total', () => {
    const rows = bootContributors(
      [
        { friendlyName: 'Search', fileName: 'SearchIndexer.exe', degradationTimeMs: 6200 },
        { friendlyName: ' ', fileName: 'iCUE.exe', totalTimeMs: 16_100 },
        { eventId: 109, degradationTimeMs: 'slow', totalTimeMs: 800 },
        { observedAt: '2026-12-15T00:56:54Z' },
      ],
      'en',
    );
    expect(rows.map(({ name, duration }) => [name, duration])).toEqual([
      ['Search', '6.2 s'],
      ['iCUE.exe', '16 s'],
      ['Event 109', '800 ms'],
      ['Event —', '—'],
    ]);
    expect(bootContributors([{ eventId: 103 }], 'fr')[0]?.name).toBe('Événement 103');
  });

  it('keeps the first six', () => {
    const events = Array.from({ length: 9 }, (_, index) => ({ fileName: `driver${index}.sys` }));
    expect(bootContributors(events, 'en').map((row) => row.name)).toEqual(
      events.slice(0, 6).map((event) => event.fileName),
    );
  });
});
