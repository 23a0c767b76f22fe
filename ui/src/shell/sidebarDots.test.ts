import { describe, expect, it } from 'vitest';
import type { AnalysisResult, Diagnosis, Signal } from '../model/analysisRecords';
import { sidebarDots } from './sidebarDots';

function scan(signals: Partial<Signal>[], diagnoses: Partial<Diagnosis>[] = []): AnalysisResult {
  return { signals, diagnoses } as unknown as AnalysisResult;
}

describe('sidebar state dots', () => {
  it('gives each item the worst state of its sources, and none without sources', () => {
    const dots = sidebarDots(
      scan([
        { source: 'system', status: 'healthy' },
        { source: 'componentStore', status: 'warning' },
        { source: 'storage', status: 'unknown' },
        { source: 'storage', status: 'ok' },
        { source: 'devices', status: 'critical' },
      ]),
    );
    expect(dots.windows).toBe('warning');
    expect(dots.storage).toBe('unknown');
    expect(dots.drivers).toBe('critical');
    expect(dots.devices).toBe('critical');
    expect(dots.network).toBeUndefined();
    expect(dots.servicing).toBe('warning');
  });

  it.each([
    ['no update diagnosis', [], 'healthy'],
    ['a high one', [{ severity: 'low' }, { severity: 'high' }], 'critical'],
    ['medium or low only', [{ severity: 'medium' }], 'warning'],
    ['severity none only', [{ severity: 'none' }], 'unknown'],
  ] as const)('judges Windows Update by its diagnoses: %s', (_case, severities, expected) => {
    const diagnoses = severities.map((d, i) => ({ id: `diagnosis.windowsUpdate.d${i}`, ...d }));
    const dots = sidebarDots(
      scan(
        [{ source: 'windowsUpdate', status: 'critical' }],
        [...diagnoses, { id: 'diagnosis.storage.low', severity: 'critical' }],
      ),
    );
    expect(dots.updates).toBe(expected);
  });
});
