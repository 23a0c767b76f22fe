import { describe, expect, it } from 'vitest';
import type { RemediationProgress } from '../../remediation/remediationRecords';
import { minutesSeconds, progressFigures } from './progressFigures';
import { session } from './sessionFixtures';

const startMs = Date.parse('2026-03-05T10:00:00.000Z');

function running(progress: Partial<RemediationProgress> | undefined, fields = {}) {
  return session({
    ...fields,
    progress: progress && { phase: 'remediating', message: '', ...progress },
  });
}

describe('progress percent', () => {
  it.each([
    ['the reported percent', { percent: 42.6 }, 'remediating', 42.6, true],
    ['0 without a report', {}, 'remediating', 0, false],
    ['92 while validating without a report', {}, 'validating', 92, false],
    ['the report over the validating default', { percent: 10 }, 'validating', 10, true],
    ['a report above 100 clamped', { percent: 140 }, 'remediating', 100, true],
    ['a report below 0 clamped', { percent: -5 }, 'remediating', 0, true],
    ['a text percent as unknown', { percent: '50' as unknown as number }, 'remediating', 0, false],
  ] as const)('takes %s', (_what, progress, phase, percent, known) => {
    const figures = progressFigures(running(progress, { phase }), startMs);
    expect(figures.percent).toBe(percent);
    expect(figures.percentKnown).toBe(known);
  });
});

describe('progress title, step and help', () => {
  it.each([
    ['preparing', 'remediating', 'remediation.progress.preparing'],
    ['repairing', 'remediating', 'remediation.progress.repairing'],
    ['technical_validation', 'remediating', 'remediation.progress.technicalValidation'],
    ['rescan', 'validating', 'remediation.progress.rescan'],
    ['comparing', 'validating', 'remediation.progress.comparing'],
    ['resetting', 'validating', 'remediation.validating'],
    ['resetting', 'remediating', 'remediation.remediating'],
    ['constructor', 'remediating', 'remediation.remediating'],
  ] as const)('phase %s while %s is titled %s', (phase, sessionPhase, key) => {
    expect(progressFigures(running({ phase }, { phase: sessionPhase }), startMs).titleKey).toBe(
      key,
    );
  });

  it('counts steps only when both the index and the total are known', () => {
    expect(progressFigures(running({ stepIndex: 2, stepTotal: 5 }), startMs).step).toEqual({
      current: 2,
      total: 5,
    });
    expect(progressFigures(running({ stepIndex: 2 }), startMs).step).toBeNull();
    expect(progressFigures(running({ stepTotal: 5 }), startMs).step).toBeNull();
  });

  it.each([
    [
      'DISM while the store repair reports a percent',
      'componentStore.restoreHealth',
      { phase: 'repairing', percent: 25 },
      'remediating',
      'remediation.progress.dism',
    ],
    [
      'the general line when the percent is unknown',
      'componentStore.restoreHealth',
      { phase: 'repairing' },
      'remediating',
      'remediation.progress',
    ],
    [
      'the general line for another repair',
      'servicing.sfcScannow',
      { phase: 'repairing', percent: 30 },
      'remediating',
      'remediation.progress',
    ],
    [
      'the validation line while validating',
      'servicing.sfcScannow',
      { phase: 'rescan', percent: 92 },
      'validating',
      'remediation.validatingHelp',
    ],
  ] as const)('shows %s', (_what, remediationId, progress, phase, key) => {
    expect(progressFigures(running(progress, { remediationId, phase }), startMs).helpKey).toBe(key);
  });
});

describe('elapsed and idle times', () => {
  it('counts from the job start and its last activity', () => {
    const figures = progressFigures(
      running({ startedAtMs: startMs, lastActivityAtMs: startMs + 60_000 }),
      startMs + 187_000,
    );
    expect(figures.elapsedMs).toBe(187_000);
    expect(figures.idleMs).toBe(127_000);
    expect(figures.noRecentActivity).toBe(true);
  });

  it('warns from 120 s of silence, not before', () => {
    const quiet = (idle: number) =>
      progressFigures(running({ startedAtMs: startMs, lastActivityAtMs: startMs }), startMs + idle)
        .noRecentActivity;
    expect(quiet(119_999)).toBe(false);
    expect(quiet(120_000)).toBe(true);
  });

  it('falls back to the session start, then to now, and never counts backwards', () => {
    expect(progressFigures(running(undefined), startMs + 5_000).elapsedMs).toBe(5_000);
    expect(progressFigures(running(undefined), startMs + 5_000).idleMs).toBe(5_000);
    const unparseable = running(undefined, { startedAt: 'soon' });
    expect(progressFigures(unparseable, startMs).elapsedMs).toBe(0);
    expect(progressFigures(null, startMs).elapsedMs).toBe(0);
    const ahead = running({ startedAtMs: startMs + 9_000, lastActivityAtMs: startMs + 9_000 });
    expect(progressFigures(ahead, startMs)).toMatchObject({ elapsedMs: 0, idleMs: 0 });
  });
});

describe('minutes and seconds', () => {
  it.each([
    [0, '00:00'],
    [999, '00:00'],
    [7_000, '00:07'],
    [187_000, '03:07'],
    [3_600_000, '60:00'],
    [6_000_000 + 5_000, '100:05'],
    [-4_000, '00:00'],
    [Number.NaN, '00:00'],
  ])('%d ms reads %s', (ms, shown) => {
    expect(minutesSeconds(ms)).toBe(shown);
  });
});
