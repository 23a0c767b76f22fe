import { describe, expect, it } from 'vitest';
import { healthTone, operationsDateTime, scanDurationText } from './operationsFigures';

describe('scan duration in the context strip', () => {
  it.each([
    [850, '850 ms'],
    [999.4, '999 ms'],
    [0, '0 ms'],
    [1000, '1 s'],
    [12_000, '12 s'],
    [12_400, '12.4 s'],
    [12_449, '12.4 s'],
    [12_450, '12.5 s'],
    [100_000, '100 s'],
    [60_040, '60 s'],
  ])('%d ms reads %s', (ms, shown) => {
    expect(scanDurationText(ms)).toBe(shown);
  });

  it.each([[-1], [Number.NaN], [Infinity], ['12'], [null], [undefined]])(
    'shows a dash for %s',
    (value) => {
      expect(scanDurationText(value)).toBe('—');
    },
  );
});

describe('health colour of the context strip', () => {
  it.each([
    [100, 'healthy'],
    [90, 'healthy'],
    [89, 'warning'],
    [75, 'warning'],
    [74, 'critical'],
    [0, 'critical'],
  ])('%d is %s', (score, tone) => {
    expect(healthTone(score)).toBe(tone);
  });
});

describe('scan date', () => {
  it('writes a medium date with a short time in the locale', () => {
    const time = '2026-03-05T14:07:00';
    expect(operationsDateTime(time, 'en')).toBe(
      new Date(time).toLocaleString('en-US', { dateStyle: 'medium', timeStyle: 'short' }),
    );
    expect(operationsDateTime(time, 'fr')).toBe(
      new Date(time).toLocaleString('fr-FR', { dateStyle: 'medium', timeStyle: 'short' }),
    );
    expect(operationsDateTime(time, 'en')).toMatch(/Mar 5, 2026/);
  });

  it('keeps an unparseable value as stored and never shows an empty cell', () => {
    expect(operationsDateTime('yesterday evening', 'en')).toBe('yesterday evening');
    expect(operationsDateTime('', 'fr')).toBe('—');
    expect(operationsDateTime(undefined, 'fr')).toBe('—');
  });
});
