// Items grouped by the reader's calendar day, in the order the days first appear.
import type { TimelineItem } from './timelineBuilding';

export interface TimelineDay {
  key: string;
  // The first item's time, which heads the group.
  observedAt: string;
  items: TimelineItem[];
}

function localDayKey(observedAt: string): string {
  const time = new Date(observedAt);
  if (Number.isNaN(time.getTime())) return 'undated';
  return `${time.getFullYear()}-${time.getMonth() + 1}-${time.getDate()}`;
}

export function groupByDay(items: readonly TimelineItem[]): TimelineDay[] {
  const days = new Map<string, TimelineDay>();
  for (const item of items) {
    const key = localDayKey(item.observedAt);
    const day = days.get(key);
    if (day) day.items.push(item);
    else days.set(key, { key, observedAt: item.observedAt, items: [item] });
  }
  return [...days.values()];
}
