import { describe, expect, it } from 'vitest';
import { dictionary } from '../../i18n/dictionary';
import { lookUpText, type TextValues } from '../../i18n/lookUpText';
import { cacheSizeText } from './cacheSize';
import { updateTiles } from './updateTiles';
import { updateWorkspaceRecord, type UpdateWorkspaceRecord } from './updateWorkspaceRecord';

const text = (key: string, values?: TextValues) => lookUpText(dictionary, 'en', key, values);

function recordWith(change: Partial<UpdateWorkspaceRecord>): UpdateWorkspaceRecord {
  return { ...updateWorkspaceRecord([], []), ...change };
}

function failures(count: number): UpdateWorkspaceRecord['recentFailures'] {
  return Array.from({ length: count }, () => ({
    timeCreated: null,
    message: null,
    errorCode: null,
  }));
}

function tiles(change: Partial<UpdateWorkspaceRecord>) {
  return updateTiles(recordWith(change), text, 'en');
}

describe('Windows Update tiles', () => {
  it('reads unknown throughout for a scan without update data, nothing amber', () => {
    expect(tiles({}).map(({ value, detail, amber }) => [value, detail, amber])).toEqual([
      ['—', null, false],
      ['Unknown', null, false],
      ['Unknown', '—', false],
      ['0', null, false],
    ]);
  });

  it.each([
    [2, false],
    [3, true],
    [12, true],
  ])('%i recent failures: amber %s', (count, amber) => {
    const tile = tiles({ recentFailures: failures(count) })[3];
    expect(tile).toMatchObject({ value: String(count), amber });
  });

  it('shows the last success with its age', () => {
    const [tile] = tiles({
      // Noon, so that the day is the same in every time zone the tests run in.
      lastSuccessfulUpdateDate: '2026-11-05T12:00:00Z',
      daysSinceLastSuccessfulUpdate: 41,
    });
    expect(tile?.value).toMatch(/^Nov 5, 2026/);
    expect(tile?.detail).toBe('41 days ago');
  });

  it.each([
    [{ pendingReboot: true }, 1, 'Yes', true],
    [{ pendingReboot: false }, 1, 'No', false],
    [{ updateServiceExists: false, updateServiceStatus: 'Stopped' }, 2, 'Not found', true],
    [
      {
        updateServiceExists: true,
        updateServiceStatus: 'Stopped',
        updateServiceStartType: 'Disabled',
      },
      2,
      'Stopped',
      true,
    ],
    [
      {
        updateServiceExists: true,
        updateServiceStatus: 'Running',
        updateServiceStartType: 'Manual',
      },
      2,
      'Running',
      false,
    ],
  ])('%j: tile %i reads %s, amber %s', (change, index, value, amber) => {
    expect(tiles(change)[index]).toMatchObject({ value, amber });
  });

  it.each([
    [null, '—'],
    [1740, '1740.0 MB'],
    [12.25, '12.3 MB'],
    [0.04, '0.0 MB'],
  ])('a cache of %j MB reads %s', (size, shown) => {
    expect(cacheSizeText(size)).toBe(shown);
  });
});
