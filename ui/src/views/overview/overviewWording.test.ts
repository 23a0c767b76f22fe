import { describe, expect, it } from 'vitest';
import { collectorTitle } from './collectorTitle';
import { confidencePercent } from './confidencePercent';
import { durationSeconds } from './durationSeconds';

describe('collectorTitle', () => {
  it.each([
    ['windows-update', 'Windows Update'],
    ['dism-check-health', 'Dism Check Health'],
    ['wmi', 'Wmi'],
    ['boot--logon', 'Boot Logon'],
    ['  ', '—'],
    [null, '—'],
    [42, '—'],
  ])('%j reads %j', (collector, title) => {
    expect(collectorTitle(collector)).toBe(title);
  });
});

describe('durationSeconds', () => {
  it.each([
    [0, '0.0'],
    [49, '0.0'],
    [50, '0.1'],
    [1249, '1.2'],
    [1250, '1.3'],
    [61_234, '61.2'],
    [Number.NaN, '—'],
    [-1, '—'],
  ])('%d ms reads %s', (ms, seconds) => {
    expect(durationSeconds(ms)).toBe(seconds);
  });
});

describe('confidencePercent', () => {
  it.each([
    [99.3, '99%'],
    [77.5, '78%'],
    [85, '85%'],
    [140, '100%'],
    [Number.NaN, '—'],
    ['85', '—'],
    [undefined, '—'],
  ])('%j reads %s', (confidence, shown) => {
    expect(confidencePercent(confidence)).toBe(shown);
  });
});
