import { describe, expect, it } from 'vitest';
import type { Diagnosis, Signal } from '../../model/analysisRecords';
import { servicingRecord, servicingRows } from './servicingRecord';

function signal(id: string, rawData: unknown): Signal {
  return { id, source: 'componentStore', name: id, status: 'warning', rawData };
}

describe('servicing rows', () => {
  it('skips lists and objects and shows up to 8 plain values in key order', () => {
    const rows = servicingRows({
      errorCodes: [{ value: '0x800f081f', count: 9 }],
      packages: [],
      details: { nested: true },
      state: 'recentFailures',
      relevantLineCount: 14,
      latestRelevantAt: null,
      corruptionIndicators: true,
      repairSourceMissing: false,
      note: '   ',
      ratio: 0.5,
      eighth: 'kept',
      ninth: 'left out',
    });
    expect(rows).toEqual([
      { key: 'state', value: 'recentFailures' },
      { key: 'relevantLineCount', value: '14' },
      { key: 'latestRelevantAt', value: '—' },
      { key: 'corruptionIndicators', value: 'true' },
      { key: 'repairSourceMissing', value: 'false' },
      { key: 'note', value: '—' },
      { key: 'ratio', value: '0.5' },
      { key: 'eighth', value: 'kept' },
    ]);
  });

  it('has no rows for an area without a signal or without plain values', () => {
    expect(servicingRows(null)).toEqual([]);
    expect(servicingRows({ errorCodes: [], phases: [{ value: 'SafeOS' }] })).toEqual([]);
  });
});

describe('servicing record', () => {
  it('takes the first signal of each area in scan order, objects only', () => {
    const record = servicingRecord(
      [
        signal('componentStore.dism.checkHealth', { state: 'repairable' }),
        signal('componentStore.health', { state: 'healthy' }),
        signal('servicing.cbs.recentErrors', 'not an object'),
        signal('upgrade.panther.analysis', { state: 'healthy' }),
      ],
      [],
    );
    expect(record.areas).toEqual({
      componentStore: { state: 'repairable' },
      cbs: null,
      sfc: null,
      panther: { state: 'healthy' },
    });
  });

  it('keeps the servicing diagnoses in scan order', () => {
    const ids = [
      'diagnosis.windowsUpdate.installFailures',
      'diagnosis.servicing.cbsRecentFailures',
      'diagnosis.componentStore.repairable',
      'diagnosis.system.sfcIntegrityViolations',
      'diagnosis.upgrade.pantherRollback',
      'diagnosis.upgrade.pantherOther',
      'diagnosis.wmi.repositoryInconsistent',
    ];
    const record = servicingRecord(
      [],
      ids.map((id) => ({ id }) as Diagnosis),
    );
    expect(record.diagnoses.map((d) => d.id)).toEqual([
      'diagnosis.servicing.cbsRecentFailures',
      'diagnosis.componentStore.repairable',
      'diagnosis.system.sfcIntegrityViolations',
      'diagnosis.upgrade.pantherRollback',
    ]);
  });
});
