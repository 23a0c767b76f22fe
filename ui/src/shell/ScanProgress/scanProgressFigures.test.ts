import { describe, expect, it } from 'vitest';
import type { ScanJobStatus } from '../../model/scanJobStatus';
import { scanProgressFigures } from './scanProgressFigures';

const status = (change: Partial<ScanJobStatus>): ScanJobStatus => ({
  jobId: 'scan-1-1',
  state: 'running',
  message: '',
  startedAtMs: 0,
  finishedAtMs: null,
  error: null,
  currentCollector: null,
  collectorIndex: null,
  collectorTotal: null,
  ...change,
});

describe('scan progress figures', () => {
  it('starts at preparing, out of 20', () => {
    expect(scanProgressFigures(null)).toEqual({
      percent: 0,
      label: { key: 'scan.preparingCollection' },
      counter: { key: 'scan.preparing' },
    });
  });

  it.each([
    [{ collectorIndex: 3, collectorTotal: 20 }, 15, '3/20'],
    [{ collectorIndex: 1, collectorTotal: 3 }, 33, '1/3'],
    [{ collectorIndex: 1, collectorTotal: 8 }, 13, '1/8'],
    [{ collectorIndex: 25, collectorTotal: 20 }, 100, '25/20'],
    [{ collectorIndex: 2, collectorTotal: 0 }, 0, '2/0'],
    [{ collectorIndex: 4 }, 20, '4/20'],
  ])('%o gives %i%% and %s', (figures, percent, counter) => {
    const result = scanProgressFigures(status(figures));
    expect(result.percent).toBe(percent);
    expect(result.counter).toEqual({ raw: counter });
  });

  it('names known collectors through the dictionary and shows others as they are', () => {
    expect(scanProgressFigures(status({ currentCollector: 'recent-changes' })).label).toEqual({
      key: 'scan.collector.system',
    });
    expect(scanProgressFigures(status({ currentCollector: 'wmi-health' })).label).toEqual({
      key: 'scan.collector.wmi',
    });
    expect(scanProgressFigures(status({ currentCollector: 'custom-probe' })).label).toEqual({
      raw: 'custom-probe',
    });
  });
});
