import { describe, expect, it } from 'vitest';
import type { Signal } from '../../model/analysisRecords';
import { buildTimeline } from './timelineBuilding';

function signal(id: string, rawData: unknown): Signal {
  return { id, source: id.split('.')[0] ?? id, name: id, status: 'ok', rawData };
}

function changes(list: unknown[], extra: object = {}): Signal {
  return signal('system.recentChanges', { changes: list, ...extra });
}

describe('timeline of system changes', () => {
  it.each([
    ['windowsUpdate', 'windowsUpdate', 'normal'],
    ['applicationInstalled', 'application', 'normal'],
    ['applicationRemoved', 'application', 'normal'],
    ['driverOrDevice', 'driver', 'normal'],
    ['unexpectedRestart', 'restart', 'important'],
    ['restart', 'restart', 'normal'],
    ['windowsShutdown', 'shutdown', 'normal'],
    ['unexpectedShutdown', 'shutdown', 'important'],
    ['shutdown', 'shutdown', 'normal'],
    ['windowsStarted', 'system', 'normal'],
    ['unexpectedThing', 'system', 'important'],
    ['restarted', 'system', 'normal'],
    [undefined, 'system', 'normal'],
  ])('files the kind %s as %s, %s', (kind, category, importance) => {
    const { items } = buildTimeline([changes([{ kind, observedAt: '2026-12-14T01:14:47Z' }])]);
    expect(items).toHaveLength(1);
    expect(items[0]).toMatchObject({ category, importance });
  });

  it('copies what the change says and leaves out what it does not', () => {
    const { items } = buildTimeline([
      changes([
        { kind: 'windowsUpdate', title: 'not this one' },
        {
          kind: 'unexpectedRestart',
          observedAt: '2026-12-14T01:14:47Z',
          title: 'Unexpected restart detected',
          description: 'The previous system shutdown was unexpected.',
          provider: 'EventLog',
          eventId: 6008,
          entity: '',
        },
        { kind: 'custom', observedAt: '2026-12-13T01:00:00Z', title: 12, provider: ['x'] },
      ]),
    ]);
    expect(items).toEqual([
      {
        id: 'recent:1:2026-12-14T01:14:47Z',
        observedAt: '2026-12-14T01:14:47Z',
        category: 'restart',
        importance: 'important',
        title: 'Unexpected restart detected',
        description: 'The previous system shutdown was unexpected.',
        provider: 'EventLog',
        eventId: '6008',
        sourceSignalId: 'system.recentChanges',
      },
      {
        id: 'recent:2:2026-12-13T01:00:00Z',
        observedAt: '2026-12-13T01:00:00Z',
        category: 'system',
        importance: 'normal',
        title: 'System change',
        sourceSignalId: 'system.recentChanges',
      },
    ]);
  });
});

describe('timeline of application incidents and hardware errors', () => {
  it('turns crashes and hangs into incidents, named by the event, the application or neither', () => {
    const { items } = buildTimeline([
      signal('applications.reliability', {
        applications: [
          {
            applicationName: 'acad.exe',
            recentEvents: [
              {
                kind: 'crash',
                observedAt: '2026-12-15T23:21:47Z',
                faultingModule: 'nvwgf2umx.dll',
                exceptionCode: '0xc0000005',
                provider: 'Application Error',
                eventId: 1000,
              },
              { kind: 'wer', observedAt: '2026-12-15T23:20:47Z' },
              { kind: 'hang', observedAt: '2026-12-15T06:14:47Z', applicationName: 'acadlt.exe' },
              { kind: 'crash' },
            ],
          },
          { recentEvents: [{ kind: 'hang', observedAt: '2026-12-14T06:00:00Z' }] },
          { applicationName: 'x', recentEvents: 'none' },
          'not an application',
        ],
      }),
    ]);
    expect(items).toEqual([
      {
        id: 'app:acad.exe:0:2026-12-15T23:21:47Z',
        observedAt: '2026-12-15T23:21:47Z',
        category: 'applicationFailure',
        importance: 'attention',
        title: 'acad.exe crashed',
        description: 'nvwgf2umx.dll · 0xc0000005',
        entity: 'acad.exe',
        sourceSignalId: 'applications.reliability',
      },
      expect.objectContaining({
        id: 'app:acadlt.exe:2:2026-12-15T06:14:47Z',
        title: 'acadlt.exe stopped responding',
        entity: 'acadlt.exe',
      }),
      {
        id: 'app:Application:0:2026-12-14T06:00:00Z',
        observedAt: '2026-12-14T06:00:00Z',
        category: 'applicationFailure',
        importance: 'attention',
        title: 'Application stopped responding',
        entity: 'Application',
        sourceSignalId: 'applications.reliability',
      },
    ]);
  });

  it('records hardware errors with the device, else the component', () => {
    const { items } = buildTimeline([
      signal('devices.hardwareReliability', {
        wheaEvents: [
          {
            observedAt: '2026-12-15T20:46:47Z',
            provider: 'Microsoft-Windows-WHEA-Logger',
            eventId: 17,
            message: 'A corrected hardware error has occurred.',
            primaryDeviceName: 'PCI\\VEN_8086&DEV_7ABA',
            component: 'PCI Express Root Port',
          },
          { observedAt: '2026-12-11T19:41:47Z', component: 'Processor Core' },
          { message: 'no time' },
        ],
      }),
    ]);
    expect(items).toEqual([
      {
        id: 'whea:0:2026-12-15T20:46:47Z',
        observedAt: '2026-12-15T20:46:47Z',
        category: 'hardware',
        importance: 'important',
        title: 'Windows hardware error recorded',
        description: 'A corrected hardware error has occurred.',
        entity: 'PCI\\VEN_8086&DEV_7ABA',
        provider: 'Microsoft-Windows-WHEA-Logger',
        eventId: '17',
        sourceSignalId: 'devices.hardwareReliability',
      },
      expect.objectContaining({ id: 'whea:1:2026-12-11T19:41:47Z', entity: 'Processor Core' }),
    ]);
  });
});

describe('the whole timeline', () => {
  it('drops repeats, sorts the newest first and counts every category', () => {
    const timeline = buildTimeline([
      changes(
        [
          {
            kind: 'windowsUpdate',
            observedAt: '2026-12-10T10:00:00Z',
            title: 'Update',
            entity: 'A',
          },
          {
            kind: 'windowsUpdate',
            observedAt: '2026-12-10T10:00:00Z',
            title: 'Update',
            entity: 'B',
          },
          { kind: 'windowsUpdate', observedAt: '2026-12-10T10:00:00Z', title: 'Other update' },
          { kind: 'windowsShutdown', observedAt: 'not a time' },
          { kind: 'windowsShutdown', observedAt: '2026-12-12T10:00:00+02:00' },
        ],
        { observationWindowDays: 30 },
      ),
      signal('devices.hardwareReliability', {
        wheaEvents: [{ observedAt: '2026-12-12T09:00:00Z' }],
      }),
    ]);
    expect(timeline.items.map((item) => [item.observedAt, item.title, item.entity])).toEqual([
      ['2026-12-12T09:00:00Z', 'Windows hardware error recorded', undefined],
      ['2026-12-12T10:00:00+02:00', 'System change', undefined],
      ['2026-12-10T10:00:00Z', 'Update', 'A'],
      ['2026-12-10T10:00:00Z', 'Other update', undefined],
      ['not a time', 'System change', undefined],
    ]);
    expect(timeline.counts).toEqual({
      windowsUpdate: 2,
      application: 0,
      driver: 0,
      restart: 0,
      shutdown: 2,
      applicationFailure: 0,
      hardware: 1,
      system: 0,
    });
    expect(timeline.observationWindowDays).toBe(30);
  });

  it('is empty over a fourteen-day window without its signals', () => {
    const timeline = buildTimeline([changes('nothing' as unknown as unknown[])]);
    expect(timeline.items).toEqual([]);
    expect(timeline.observationWindowDays).toBe(14);
    expect(Object.values(timeline.counts)).toEqual([0, 0, 0, 0, 0, 0, 0, 0]);
    expect(buildTimeline([]).observationWindowDays).toBe(14);
  });
});
