import { describe, expect, it } from 'vitest';
import type { EventClassification } from '../../model/analysisRecords';
import { attentionEvent, eventCounts } from './eventCounts';
import type { SystemEvent } from './systemEvents';

function event(key: string, classification: EventClassification, timeCreated = ''): SystemEvent {
  return { key, providerName: null, idText: null, timeCreated, message: '', classification };
}

describe('event tiles and attention card', () => {
  it('counts important and actionable classes among all events', () => {
    const classes: EventClassification[] = [
      'unexpectedShutdown',
      'critical',
      'windowsUpdateFailure',
      'hardware',
      'serviceTimeout',
      'network',
      'lowPriority',
      'other',
    ];
    expect(eventCounts(classes.map((name) => event(name, name)))).toEqual({
      total: 8,
      important: 4,
      actionable: 6,
    });
    expect(eventCounts([])).toEqual({ total: 0, important: 0, actionable: 0 });
  });

  it('points at the latest important event, not the highest ranked one', () => {
    const events = [
      event('shutdown', 'unexpectedShutdown', '2026-12-10T08:00:00Z'),
      event('newest but a timeout', 'serviceTimeout', '2026-12-15T08:00:00Z'),
      event('update failure', 'windowsUpdateFailure', '2026-12-12T08:00:00Z'),
      event('same time, later in list', 'hardware', '2026-12-12T08:00:00Z'),
    ];
    expect(attentionEvent(events)?.key).toBe('update failure');
  });

  it('has no attention event when nothing is important', () => {
    expect(attentionEvent([event('a', 'network', '2026-12-15'), event('b', 'other')])).toBeNull();
  });
});
