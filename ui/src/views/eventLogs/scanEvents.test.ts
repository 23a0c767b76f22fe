import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { AnalysisResult } from '../../model/analysisRecords';
import { rankedEventsOf } from './scanEvents';

const classify = vi.hoisted(() => vi.fn((events: object[]) => events.map(() => 'network')));
vi.mock('../../engine/telvoraEngine', () => ({ classifySystemEvents: classify }));

function scanWith(errorEvents: object[]): AnalysisResult {
  return {
    signals: [
      {
        id: 'eventLog.system.recentCriticalErrors',
        source: 'eventLog',
        name: 'Recent system log errors',
        status: 'warning',
        rawData: { errorEvents },
      },
    ],
  } as unknown as AnalysisResult;
}

describe('classified events of a scan', () => {
  beforeEach(() => {
    classify.mockClear();
  });

  it('asks the engine once per scan, with the collected entries', () => {
    const entries = [{ providerName: 'Tcpip', id: 4199, message: 'Address conflict.' }];
    const scan = scanWith(entries);
    const first = rankedEventsOf(scan);
    expect(rankedEventsOf(scan)).toBe(first);
    expect(classify).toHaveBeenCalledTimes(1);
    expect(classify).toHaveBeenCalledWith(entries);
    expect(first.map((event) => event.classification)).toEqual(['network']);

    rankedEventsOf(scanWith(entries));
    expect(classify).toHaveBeenCalledTimes(2);
  });

  it('does not ask the engine when there is no event', () => {
    expect(rankedEventsOf(scanWith([]))).toEqual([]);
    expect(classify).not.toHaveBeenCalled();
  });
});
