import { describe, expect, it } from 'vitest';
import type { Diagnosis, Signal } from '../../model/analysisRecords';
import { updateWorkspaceRecord } from './updateWorkspaceRecord';

function signal(id: string, status: string, rawData: unknown, name = id): Signal {
  return { id, source: 'windowsUpdate', name, status, rawData };
}

function diagnosis(id: string, severity: string, status = 'problem'): Diagnosis {
  return { id, severity, status, title: id, confidence: 80, summary: '' } as Diagnosis;
}

function failure(timeCreated: unknown, message: unknown, extra: object = {}) {
  return {
    providerName: 'Microsoft-Windows-WindowsUpdateClient',
    id: 20,
    timeCreated,
    message,
    ...extra,
  };
}

function eventLog(errorEvents: unknown): Signal {
  return signal('eventLog.system.recentCriticalErrors', 'warning', { errorEvents });
}

describe('Windows Update workspace record', () => {
  it.each([
    [['low', 'high'], [], 'critical'],
    [['critical'], [], 'critical'],
    [['medium'], [], 'warning'],
    [['none'], ['unknown'], 'unknown'],
    [['none'], ['problem'], 'ok'],
    [[], [], 'ok'],
  ])('diagnoses of severity %j and status %j make the status %s', (severities, statuses, want) => {
    const diagnoses = severities.map((severity, index) =>
      diagnosis(`diagnosis.windowsUpdate.d${index}`, severity, statuses[index] ?? 'problem'),
    );
    // A critical finding of another subsystem does not count.
    diagnoses.push(diagnosis('diagnosis.storage.lowSpace', 'critical'));
    expect(updateWorkspaceRecord([], diagnoses).overallStatus).toBe(want);
  });

  it('keeps only update diagnoses, highest severity first, ties in scan order', () => {
    const record = updateWorkspaceRecord(
      [],
      [
        diagnosis('diagnosis.windowsUpdate.b', 'low'),
        diagnosis('diagnosis.wmi.a', 'critical'),
        diagnosis('diagnosis.windowsUpdate.c', 'strange'),
        diagnosis('diagnosis.windowsUpdate.a', 'high'),
        diagnosis('diagnosis.windowsUpdate.d', 'low'),
      ],
    );
    expect(record.diagnoses.map((d) => d.id)).toEqual([
      'diagnosis.windowsUpdate.a',
      'diagnosis.windowsUpdate.b',
      'diagnosis.windowsUpdate.d',
      'diagnosis.windowsUpdate.c',
    ]);
  });

  it('lists the update services by display name, filling what the collector left out', () => {
    const record = updateWorkspaceRecord(
      [
        signal('windowsUpdate.service.wuauserv', 'ok', {
          serviceName: 'wuauserv',
          displayName: 'Windows Update',
          exists: true,
          state: 'Running',
          startMode: 'Manual',
        }),
        signal('windowsUpdate.service.bits', 'critical', null, 'Background Intelligent Transfer'),
        signal('windowsUpdate.service.cryptsvc', 'warning', {
          displayName: 'Cryptographic Services',
          disabled: true,
          state: 'Stopped',
          startMode: 'Disabled',
        }),
        signal('windowsUpdate.status', 'ok', {}),
      ],
      [],
    );
    expect(record.services).toEqual([
      {
        serviceName: 'bits',
        displayName: 'Background Intelligent Transfer',
        exists: false,
        state: null,
        startMode: null,
        disabled: false,
        status: 'critical',
      },
      {
        serviceName: 'cryptsvc',
        displayName: 'Cryptographic Services',
        exists: true,
        state: 'Stopped',
        startMode: 'Disabled',
        disabled: true,
        status: 'warning',
      },
      {
        serviceName: 'wuauserv',
        displayName: 'Windows Update',
        exists: true,
        state: 'Running',
        startMode: 'Manual',
        disabled: false,
        status: 'ok',
      },
    ]);
  });

  it('takes installation failures only, newest first, with the error code in capitals', () => {
    const record = updateWorkspaceRecord(
      [
        eventLog([
          failure('2026-12-10T08:00:00Z', 'Installation Failure: error 0x800f081f: KB5046633.'),
          failure('2026-12-12T08:00:00Z', 'Installation Failure: error 0x8024a10a and 0x80070005.'),
          failure(null, 'Installation Failure without a time, code 0X80073712.'),
          failure('2026-12-11T08:00:00Z', 'No code here, only 0x1234.'),
          failure('2026-12-13T08:00:00Z', 'Another provider.', { providerName: 'Disk' }),
          failure('2026-12-13T08:00:00Z', 'Another event.', { id: 19 }),
        ]),
      ],
      [],
    );
    expect(record.recentFailures).toEqual([
      {
        timeCreated: '2026-12-12T08:00:00Z',
        message: 'Installation Failure: error 0x8024a10a and 0x80070005.',
        errorCode: '0X8024A10A',
      },
      {
        timeCreated: '2026-12-11T08:00:00Z',
        message: 'No code here, only 0x1234.',
        errorCode: null,
      },
      {
        timeCreated: '2026-12-10T08:00:00Z',
        message: 'Installation Failure: error 0x800f081f: KB5046633.',
        errorCode: '0X800F081F',
      },
      {
        timeCreated: null,
        message: 'Installation Failure without a time, code 0X80073712.',
        errorCode: '0X80073712',
      },
    ]);
  });

  it('reads a single failure object as a list, and a missing message as none', () => {
    const record = updateWorkspaceRecord([eventLog(failure('2026-12-10T08:00:00Z', 42))], []);
    expect(record.recentFailures).toEqual([
      { timeCreated: '2026-12-10T08:00:00Z', message: '42', errorCode: null },
    ]);
    expect(updateWorkspaceRecord([eventLog(failure('x', null))], []).recentFailures).toEqual([
      { timeCreated: 'x', message: null, errorCode: null },
    ]);
  });

  it('reads the client state and cache, with null for what is missing or of the wrong kind', () => {
    const record = updateWorkspaceRecord(
      [
        signal('windowsUpdate.status', 'warning', {
          updateServiceExists: true,
          updateServiceRunning: 'yes',
          updateServiceStatus: 'Running',
          updateServiceStartType: '',
          pendingReboot: true,
          lastSuccessfulUpdateDate: '2026-11-05T10:00:00Z',
          daysSinceLastSuccessfulUpdate: null,
        }),
        signal('windowsUpdate.softwareDistribution', 'ok', { totalSizeMb: 1740.25 }),
      ],
      [],
    );
    expect(record).toMatchObject({
      updateServiceExists: true,
      updateServiceRunning: null,
      updateServiceStatus: 'Running',
      updateServiceStartType: null,
      pendingReboot: true,
      lastSuccessfulUpdateDate: '2026-11-05T10:00:00Z',
      daysSinceLastSuccessfulUpdate: null,
      softwareDistributionSizeMb: 1740.25,
      softwareDistributionFileCount: null,
    });
  });
});
