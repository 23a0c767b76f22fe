import { describe, expect, it } from 'vitest';
import type { Diagnosis, Signal } from '../../model/analysisRecords';
import { areaDiagnoses, areaSignals, areaState, badgeState } from './healthArea';

const signal = (id: string, source: string, status = 'ok') => ({ id, source, status }) as Signal;
const diagnosis = (id: string, category?: string) => ({ id, category }) as Diagnosis;

const signals = [
  signal('system.uptime', 'performance'),
  signal('cpu.load.average', 'performance'),
  signal('storage.systemDrive.freeSpace', 'storage'),
  signal('memory.physical.usage', 'performance'),
  signal('performance.bootLogon', 'performance'),
  signal('devices.problemDevices', 'devices'),
  signal('devices.hardwareReliability', 'devices'),
  signal('network.basicConnectivity', 'network'),
];

describe('area selection', () => {
  it('takes performance signals by id and the other areas by source, in scan order', () => {
    const ids = (area: Parameters<typeof areaSignals>[1]) =>
      areaSignals(signals, area).map((s) => s.id);
    expect(ids('performance')).toEqual([
      'cpu.load.average',
      'memory.physical.usage',
      'performance.bootLogon',
    ]);
    expect(ids('devices')).toEqual(['devices.problemDevices', 'devices.hardwareReliability']);
    expect(ids('security')).toEqual([]);
  });

  it('takes diagnoses by category or by id prefix, in scan order', () => {
    const diagnoses = [
      diagnosis('diagnosis.resourcePressure.memory'),
      diagnosis('diagnosis.windowsUpdate.failures', 'windowsUpdate'),
      diagnosis('diagnosis.other.slowBoot', 'performance'),
      diagnosis('diagnosis.performance.cpu'),
      diagnosis('diagnosis.storageish.x'),
      diagnosis('diagnosis.storage.lowSpace', 'storage'),
      diagnosis('diagnosis.hardware.whea', 'hardware'),
      diagnosis('diagnosis.devices.problemDevices', 'hardware'),
    ];
    expect(areaDiagnoses(diagnoses, 'performance').map((d) => d.id)).toEqual([
      'diagnosis.resourcePressure.memory',
      'diagnosis.other.slowBoot',
      'diagnosis.performance.cpu',
    ]);
    expect(areaDiagnoses(diagnoses, 'storage').map((d) => d.id)).toEqual([
      'diagnosis.storage.lowSpace',
    ]);
    expect(areaDiagnoses(diagnoses, 'devices').map((d) => d.id)).toEqual([
      'diagnosis.devices.problemDevices',
    ]);
  });
});

describe('area state', () => {
  it.each([
    [['ok', 'unknown', 'critical', 'warning'], 'critical'],
    [['ok', 'warning', 'unknown'], 'warning'],
    [['ok', 'unknown'], 'unknown'],
    [['ok', 'info', 'healthy'], 'healthy'],
    [[], 'unknown'],
  ])('signals %j make the area %s', (statuses, expected) => {
    expect(areaState(statuses.map((status) => signal('x', 'storage', status)))).toBe(expected);
  });

  it('shows "ok" as healthy and any word outside the vocabulary as unknown', () => {
    expect(
      ['ok', 'healthy', 'warning', 'critical', 'unknown', 'info', undefined].map(badgeState),
    ).toEqual(['healthy', 'healthy', 'warning', 'critical', 'unknown', 'unknown', 'unknown']);
  });
});
