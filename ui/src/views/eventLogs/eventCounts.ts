// The workspace's tiles and its attention card: what deserves a look among all the events,
// whatever the search.
import { isActionable, isImportant } from './eventClassTexts';
import type { SystemEvent } from './systemEvents';

export interface EventCounts {
  total: number;
  important: number;
  actionable: number;
}

export function eventCounts(events: readonly SystemEvent[]): EventCounts {
  let important = 0;
  let actionable = 0;
  for (const event of events) {
    if (isImportant(event.classification)) important += 1;
    if (isActionable(event.classification)) actionable += 1;
  }
  return { total: events.length, important, actionable };
}

// The important event created last (times compared as text); among equal times the first given.
export function attentionEvent(events: readonly SystemEvent[]): SystemEvent | null {
  let latest: SystemEvent | null = null;
  for (const event of events) {
    if (!isImportant(event.classification)) continue;
    if (!latest || event.timeCreated > latest.timeCreated) latest = event;
  }
  return latest;
}
