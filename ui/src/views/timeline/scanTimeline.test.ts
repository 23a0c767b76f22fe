import { describe, expect, it } from 'vitest';
import type { AnalysisResult } from '../../model/analysisRecords';
import { timelineOf, timelineRowsOf } from './scanTimeline';

function local(day: number, hour: number): string {
  return new Date(2026, 11, day, hour).toISOString();
}

const scan = {
  signals: [
    {
      id: 'system.recentChanges',
      source: 'system',
      name: 'Recent changes',
      status: 'ok',
      rawData: {
        changes: [
          { kind: 'windowsUpdate', observedAt: local(14, 9), title: 'KB1' },
          { kind: 'restart', observedAt: local(15, 8), title: 'Restarted' },
          { kind: 'windowsUpdate', observedAt: local(15, 7), title: 'KB2' },
        ],
      },
    },
  ],
} as unknown as AnalysisResult;

function shown(rows: ReturnType<typeof timelineRowsOf>) {
  return rows.map((row) => (row.kind === 'day' ? `day ${row.day.observedAt}` : row.item.title));
}

describe('scan timeline rows', () => {
  it('heads each day with its date, then its items, under the chosen filter', () => {
    const timeline = timelineOf(scan);
    expect(shown(timelineRowsOf(timeline, 'all'))).toEqual([
      `day ${local(15, 8)}`,
      'Restarted',
      'KB2',
      `day ${local(14, 9)}`,
      'KB1',
    ]);
    expect(shown(timelineRowsOf(timeline, 'windowsUpdate'))).toEqual([
      `day ${local(15, 7)}`,
      'KB2',
      `day ${local(14, 9)}`,
      'KB1',
    ]);
  });

  it('builds a scan once: a view opened again gets the same timeline and rows', () => {
    const timeline = timelineOf(scan);
    expect(timelineOf(scan)).toBe(timeline);
    expect(timelineRowsOf(timeline, 'restart')).toBe(timelineRowsOf(timeline, 'restart'));
  });
});
