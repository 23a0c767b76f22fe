import { describe, expect, it } from 'vitest';
import type { Signal } from '../../model/analysisRecords';
import { classifiedEvents, rankEvents, systemEventEntries, type SystemEvent } from './systemEvents';

function eventLogSignal(rawData: unknown): Signal {
  return {
    id: 'eventLog.system.recentCriticalErrors',
    source: 'eventLog',
    name: 'Recent system log errors',
    status: 'warning',
    rawData,
  };
}

describe('event list of a scan', () => {
  it('takes the object entries of errorEvents, then those of warningEvents', () => {
    const entries = systemEventEntries([
      { id: 'other.signal', source: 'x', name: 'x', status: 'ok', rawData: { errorEvents: [{}] } },
      eventLogSignal({
        warningEvents: [{ id: 3 }, null, 'text'],
        errorEvents: [{ id: 1 }, [{ id: 9 }], { id: 2 }],
      }),
    ]);
    expect(entries.map((entry) => entry.id)).toEqual([1, 2, 3]);
  });

  it.each([
    ['no signal', []],
    ['no raw data', [eventLogSignal(undefined)]],
    ['raw data that is a list', [eventLogSignal([{ id: 1 }])]],
    ['lists that are not lists', [eventLogSignal({ errorEvents: { id: 1 }, warningEvents: 7 })]],
  ])('is empty with %s', (_case, signals) => {
    expect(systemEventEntries(signals)).toEqual([]);
  });

  it('reads each field defensively and never lets an unknown class look alarming', () => {
    const events = classifiedEvents(
      [
        { providerName: 'EventLog', id: 6008, timeCreated: '2026-12-14T01:14:47Z', message: 'm' },
        { providerName: '  ', id: ' 7011 ', timeCreated: 5, message: { text: 'x' } },
        { id: null, message: 42 },
      ],
      ['unexpectedShutdown', 'somethingNew'],
    );
    expect(events).toEqual([
      {
        key: '0',
        providerName: 'EventLog',
        idText: '6008',
        timeCreated: '2026-12-14T01:14:47Z',
        message: 'm',
        classification: 'unexpectedShutdown',
      },
      {
        key: '1',
        providerName: null,
        idText: '7011',
        timeCreated: '',
        message: '',
        classification: 'other',
      },
      {
        key: '2',
        providerName: null,
        idText: null,
        timeCreated: '',
        message: '42',
        classification: 'other',
      },
    ]);
  });
});

function event(key: string, classification: SystemEvent['classification'], timeCreated: string) {
  return { key, providerName: 'P', idText: '1', timeCreated, message: '', classification };
}

describe('event ranking', () => {
  it('puts a higher class first whatever its time, then the newest first', () => {
    const ranked = rankEvents([
      event('old network', 'network', '2026-12-10T08:00:00Z'),
      event('noise', 'lowPriority', '2026-12-15T09:00:00Z'),
      event('newer network', 'network', '2026-12-12T08:00:00Z'),
      event('critical', 'critical', '2026-12-11T08:00:00Z'),
      event('context', 'other', '2026-12-16T08:00:00Z'),
      event('shutdown', 'unexpectedShutdown', '2026-12-01T08:00:00Z'),
    ]);
    expect(ranked.map((entry) => entry.key)).toEqual([
      'shutdown',
      'critical',
      'newer network',
      'old network',
      'noise',
      'context',
    ]);
  });

  it('compares times as text and keeps the collected order on a tie', () => {
    const ranked = rankEvents([
      event('first', 'hardware', '2026-12-11T08:00:00Z'),
      event('no time', 'hardware', ''),
      event('second', 'hardware', '2026-12-11T08:00:00Z'),
      // An hour later as text, an hour earlier as a time: the text decides.
      event('later by text', 'hardware', '2026-12-11T09:00:00+02:00'),
    ]);
    expect(ranked.map((entry) => entry.key)).toEqual([
      'later by text',
      'first',
      'second',
      'no time',
    ]);
  });
});
