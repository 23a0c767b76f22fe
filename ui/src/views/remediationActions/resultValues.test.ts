import { describe, expect, it } from 'vitest';
import { executionDuration, sessionRowDuration } from './durationTexts';
import {
  countText,
  improvementText,
  metricValueText,
  reclaimedText,
  signedNumber,
} from './resultValues';
import { sizeText } from './sizeText';

describe('durations', () => {
  it.each([
    [0, '1 s', '0 ms'],
    [400, '1 s', '400 ms'],
    [999.4, '1 s', '999 ms'],
    [1_000, '1 s', '1.0 s'],
    [12_449, '12 s', '12.4 s'],
    [12_450, '12 s', '12.5 s'],
    [12_500, '13 s', '12.5 s'],
    [59_400, '59 s', '59.4 s'],
    [60_000, '1.0 min', '1.0 min'],
    [187_000, '3.1 min', '3.1 min'],
    [3_600_000, '60.0 min', '60.0 min'],
  ])('%d ms reads %s in a row and %s in a result', (ms, row, result) => {
    expect(sessionRowDuration(ms)).toBe(row);
    expect(executionDuration(ms)).toBe(result);
  });

  it.each([[undefined], [-1], [Number.NaN], ['1200']])(
    'leaves out an unknown duration %s',
    (ms) => {
      expect(sessionRowDuration(ms)).toBeUndefined();
      expect(executionDuration(ms)).toBe('—');
    },
  );
});

describe('sizes', () => {
  it.each([
    [0, '0 B'],
    [1023, '1023 B'],
    [1024, '1.0 KB'],
    [1536, '1.5 KB'],
    [1024 ** 2 - 1, '1024.0 KB'],
    [1024 ** 2, '1.0 MB'],
    [5.25 * 1024 ** 2, '5.3 MB'],
    [1024 ** 3, '1.00 GB'],
    [2.5 * 1024 ** 3, '2.50 GB'],
    [3 * 1024 ** 4, '3072.00 GB'],
  ])('%d bytes read %s', (bytes, shown) => {
    expect(sizeText(bytes)).toBe(shown);
  });

  it('shows reclaimed space only when some was reclaimed', () => {
    expect(reclaimedText(2 * 1024 ** 3)).toBe('2.00 GB');
    expect(reclaimedText(0)).toBe('—');
    expect(reclaimedText(undefined)).toBe('—');
    expect(reclaimedText('12')).toBe('—');
  });
});

describe('signed figures', () => {
  it.each([
    [3, '+3'],
    [0, '0'],
    [-2, '-2'],
  ])('%d reads %s', (value, shown) => {
    expect(signedNumber(value)).toBe(shown);
  });

  it.each([
    [42.5, '+43'],
    [0.4, '0'],
    [-7.2, '-7'],
    [250, '+100'],
    [-250, '-100'],
    [Number.NaN, '0'],
    [undefined, '0'],
  ])('improvement %s reads %s', (score, shown) => {
    expect(improvementText(score)).toBe(shown);
  });
});

describe('check values and counts', () => {
  const words = { yes: 'Oui', no: 'Non' };
  it.each([
    [undefined, '—'],
    [null, '—'],
    ['', '—'],
    ['healthy', 'healthy'],
    [true, 'Oui'],
    [false, 'Non'],
    [12, '12'],
    [1_048_576, '1048576'],
    [1_048_577, '1.0 MB'],
    [8 * 1024 ** 3, '8.00 GB'],
    [Number.POSITIVE_INFINITY, '—'],
  ])('%s reads %s', (value, shown) => {
    expect(metricValueText(value as never, words)).toBe(shown);
  });

  it('never shows a count that is not a number', () => {
    expect(countText(3)).toBe('3');
    expect(countText(0)).toBe('0');
    expect(countText(undefined)).toBe('—');
    expect(countText({})).toBe('—');
  });
});
