import { describe, expect, it } from 'vitest';
import { axisTime, cardTime } from './historyTime';

describe('history times', () => {
  it.each([
    [null, '—'],
    ['', '—'],
    ['yesterday', 'yesterday'],
  ])('shows %j on a card as %j and nothing under a point', (text, card) => {
    expect(cardTime(text, 'fr')).toBe(card);
    expect(axisTime(text ?? '', 'en')).toBeNull();
  });

  it('writes a time as day, short month, hour and minute in each language', () => {
    const noon = '2026-12-15T12:00:00Z';
    expect(cardTime(noon, 'en')).toMatch(/^Dec 1[456], \d\d:\d\d [AP]M$/);
    expect(cardTime(noon, 'fr')).toMatch(/^1[456] déc\., \d\d:\d\d$/);
    const [day, hour] = axisTime(noon, 'fr') ?? [];
    expect(day).toMatch(/^1[456] déc\.$/);
    expect(hour).toMatch(/^\d\d:\d\d$/);
  });
});
