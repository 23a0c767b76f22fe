// The timeline of a scan and its rows under each filter, worked out once per scan: opening the
// view again, or after the page prepared it in idle time, builds nothing.
import type { AnalysisResult } from '../../model/analysisRecords';
import { buildTimeline, type Timeline, type TimelineItem } from './timelineBuilding';
import { groupByDay, type TimelineDay } from './timelineDays';
import { filterTimeline, type TimelineFilter } from './timelineFilter';

// Day headings and items in one list, so that a long timeline draws only what is on screen.
export type TimelineRow = { kind: 'day'; day: TimelineDay } | { kind: 'item'; item: TimelineItem };

const timelines = new WeakMap<AnalysisResult, Timeline>();
const rowsByTimeline = new WeakMap<Timeline, Map<TimelineFilter, readonly TimelineRow[]>>();

export function timelineOf(scan: AnalysisResult): Timeline {
  let timeline = timelines.get(scan);
  if (!timeline) {
    timeline = buildTimeline(scan.signals);
    timelines.set(scan, timeline);
  }
  return timeline;
}

export function timelineRowsOf(timeline: Timeline, filter: TimelineFilter): readonly TimelineRow[] {
  let byFilter = rowsByTimeline.get(timeline);
  if (!byFilter) {
    byFilter = new Map();
    rowsByTimeline.set(timeline, byFilter);
  }
  let rows = byFilter.get(filter);
  if (!rows) {
    rows = groupByDay(filterTimeline(timeline.items, filter)).flatMap((day): TimelineRow[] => [
      { kind: 'day', day },
      ...day.items.map((item): TimelineRow => ({ kind: 'item', item })),
    ]);
    byFilter.set(filter, rows);
  }
  return rows;
}
