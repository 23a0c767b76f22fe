import { describe, expect, it } from 'vitest';
import type { TimelineCategory, TimelineItem } from './timelineBuilding';
import { groupByDay } from './timelineDays';
import { filterTimeline } from './timelineFilter';

function item(id: string, observedAt: string, category: TimelineCategory = 'system'): TimelineItem {
  return {
    id,
    observedAt,
    category,
    importance: 'normal',
    title: id,
    sourceSignalId: 'system.recentChanges',
  };
}

// Times built from the local clock, so the days are the reader's whatever the time zone.
function local(day: number, hour: number, minute = 0): string {
  return new Date(2026, 11, day, hour, minute).toISOString();
}

describe('timeline days', () => {
  it('groups by local calendar day, days in the order they first appear', () => {
    const days = groupByDay([
      item('late on the 15th', local(15, 23, 50)),
      item('early on the 15th', local(15, 0, 10)),
      item('just before midnight', local(14, 23, 59)),
      item('unreadable', 'soon'),
      item('also unreadable', ''),
    ]);
    expect(days.map((day) => [day.observedAt, day.items.map((entry) => entry.id)])).toEqual([
      [local(15, 23, 50), ['late on the 15th', 'early on the 15th']],
      [local(14, 23, 59), ['just before midnight']],
      ['soon', ['unreadable', 'also unreadable']],
    ]);
  });
});

describe('timeline filters', () => {
  const items = [
    item('update', local(15, 9), 'windowsUpdate'),
    item('installed', local(15, 8), 'application'),
    item('crash', local(15, 7), 'applicationFailure'),
    item('restart', local(15, 6), 'restart'),
    item('shutdown', local(15, 5), 'shutdown'),
  ];

  it.each([
    ['all', ['update', 'installed', 'crash', 'restart', 'shutdown']],
    ['restart', ['restart']],
    ['application', ['installed']],
    ['applicationFailure', ['crash']],
    ['hardware', []],
  ] as const)('%s keeps exactly its category', (filter, expected) => {
    expect(filterTimeline(items, filter).map((entry) => entry.id)).toEqual(expected);
  });
});
