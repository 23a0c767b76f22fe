// The filter buttons: all, or exactly one category ("restart" does not bring the shutdowns).
import type { TimelineCategory, TimelineItem } from './timelineBuilding';

export const timelineFilters = [
  'all',
  'windowsUpdate',
  'application',
  'driver',
  'restart',
  'applicationFailure',
  'hardware',
] as const satisfies readonly ('all' | TimelineCategory)[];
export type TimelineFilter = (typeof timelineFilters)[number];

export function filterTimeline(
  items: readonly TimelineItem[],
  filter: TimelineFilter,
): readonly TimelineItem[] {
  return filter === 'all' ? items : items.filter((item) => item.category === filter);
}
