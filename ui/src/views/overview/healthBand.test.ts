import { describe, expect, it } from 'vitest';
import { healthBand, healthBandTone, scoreTone } from './healthBand';

describe('healthBand', () => {
  it.each([
    [100, 'healthy'],
    [90, 'healthy'],
    [89, 'needsAttention'],
    [75, 'needsAttention'],
    [74, 'degraded'],
    [55, 'degraded'],
    [54, 'critical'],
    [0, 'critical'],
  ])('a usable scan scoring %i is %s', (score, band) => {
    expect(healthBand(score, true)).toBe(band);
  });

  it('an unusable scan has no band even with a perfect score', () => {
    expect(healthBand(100, false)).toBe('unavailable');
    expect(healthBandTone(healthBand(100, false))).toBe('unknown');
  });

  it('a score that is not a number has no band', () => {
    expect(healthBand(Number.NaN, true)).toBe('unavailable');
  });

  it('degraded is drawn red like critical', () => {
    expect(healthBandTone('degraded')).toBe('critical');
    expect(healthBandTone('needsAttention')).toBe('warning');
  });

  it.each([
    [90, 'healthy'],
    [89, 'warning'],
    [75, 'warning'],
    [74, 'critical'],
  ])('the after bar of a score %i is %s', (score, tone) => {
    expect(scoreTone(score)).toBe(tone);
  });
});
