import { describe, expect, it } from 'vitest';
import { dictionary } from '../../i18n/dictionary';
import { lookUpText, type TextValues } from '../../i18n/lookUpText';
import type { Diagnosis, Signal } from '../../model/analysisRecords';
import { wmiRecord } from './wmiRecord';
import { wmiTiles } from './wmiTiles';

const text = (key: string, values?: TextValues) => lookUpText(dictionary, 'en', key, values);

function wmiSignal(rawData: unknown): Signal {
  return { id: 'wmi.health', source: 'wmi', name: 'WMI health', status: 'warning', rawData };
}

function tilesOf(rawData: unknown) {
  const record = wmiRecord([wmiSignal(rawData)], []);
  if (!record) throw new Error('the signal is there');
  return wmiTiles(record, text);
}

const healthy = {
  service: { state: 'Running', startMode: 'Auto', running: true, disabled: false },
  repository: { state: 'Consistent' },
  cimv2Query: { success: true, latencyMs: 38 },
};

describe('WMI record and tiles', () => {
  it('has no record without the wmi.health signal', () => {
    expect(wmiRecord([], [])).toBeNull();
  });

  it('shows a healthy infrastructure without amber', () => {
    expect(tilesOf(healthy).map(({ value, detail, amber }) => [value, detail, amber])).toEqual([
      ['Running', 'Auto', false],
      ['Consistent', null, false],
      ['Passed', '38 ms', false],
      ['0', 'WMI Activity events · context', false],
    ]);
  });

  it.each([
    ['an inconsistent repository', { repository: { state: 'Inconsistent' } }, 1, 'Inconsistent'],
    ['a repository without a state', { repository: {} }, 1, 'Unknown'],
    ['no repository at all', { repository: 'broken' }, 1, 'Unknown'],
    ['a stopped service', { service: { state: 'Stopped', running: false } }, 0, 'Stopped'],
    ['a disabled service', { service: { state: 'Running', disabled: true } }, 0, 'Running'],
    ['a failed core query', { cimv2Query: { success: false } }, 2, 'Failed'],
    ['a core query without result', { cimv2Query: {} }, 2, 'Failed'],
  ])('%s turns its tile amber', (_case, change, index, value) => {
    const tiles = tilesOf({ ...healthy, ...change });
    expect(tiles[index]).toMatchObject({ value, amber: true });
    expect(tiles.filter((tile) => tile.amber)).toHaveLength(1);
  });

  it('counts recent errors from the collector, else from the list', () => {
    expect(tilesOf({ recentErrorCount: 57, recentErrors: [{ id: 5858 }] })[3]?.value).toBe('57');
    expect(tilesOf({ recentErrors: [{ id: 5858 }, { id: 5857 }] })[3]?.value).toBe('2');
    expect(tilesOf({ recentErrors: { id: 5858 } })[3]?.value).toBe('1');
  });

  it('keeps the WMI diagnoses by severity and reads namespaces defensively', () => {
    const diagnoses = [
      { id: 'diagnosis.wmi.slowQuery', severity: 'low' },
      { id: 'diagnosis.security.defenderOff', severity: 'critical' },
      { id: 'diagnosis.wmi.repositoryInconsistent', severity: 'high' },
    ] as Diagnosis[];
    const record = wmiRecord(
      [
        wmiSignal({
          namespaces: [
            { namespace: 'root\\cimv2', accessible: true, latencyMs: 12 },
            { namespace: 'root\\SecurityCenter2', accessible: false, error: 'Access denied' },
            'not an entry',
          ],
        }),
      ],
      diagnoses,
    );
    expect(record?.diagnoses.map((d) => d.id)).toEqual([
      'diagnosis.wmi.repositoryInconsistent',
      'diagnosis.wmi.slowQuery',
    ]);
    expect(record?.namespaces).toEqual([
      { namespace: 'root\\cimv2', accessible: true, latencyMs: 12, error: null },
      {
        namespace: 'root\\SecurityCenter2',
        accessible: false,
        latencyMs: null,
        error: 'Access denied',
      },
    ]);
  });
});
