import { describe, expect, it } from 'vitest';
import type { TextValues } from '../../i18n/lookUpText';
import type { AnalysisResult } from '../../model/analysisRecords';
import { systemInformation } from './systemInformationCards';

const text = (key: string, values?: TextValues) =>
  values ? `${key}${JSON.stringify(values)}` : key;

function scanWith(rawData: unknown): AnalysisResult {
  return {
    computerName: 'PAYLOAD-NAME',
    finishedAt: 'not a time',
    signals: [
      { id: 'system.information', source: 'system', status: 'ok', rawData },
      { id: 'system.information', source: 'system', status: 'ok', rawData: { device: {} } },
    ],
  } as unknown as AnalysisResult;
}

function facts(rawData: unknown): Record<string, string> {
  const information = systemInformation(scanWith(rawData), { text, locale: 'en' });
  return Object.fromEntries(
    (information?.cards ?? []).flatMap((card) =>
      card.facts.map((fact) => [fact.labelKey.replace('systemInfo.', ''), fact.value]),
    ),
  );
}

describe('system information', () => {
  it('writes the inventory of a computer', () => {
    const shown = facts({
      device: { computerName: 'CAD-WS-0761', manufacturer: 'Dell Inc.' },
      windows: { buildNumber: '19045', updateBuildRevision: 5131 },
      hardware: { memoryBytes: 68_719_476_736, physicalCores: 12 },
      session: { uptimeDays: 1.1 },
      security: {
        secureBootEnabled: false,
        tpmPresent: true,
        tpmVersion: '2.0, 0, 1.38',
        tpmReady: true,
      },
      storage: { capacityBytes: 1_023_490_706_636, freeBytes: 11_274_289_152 },
    });
    expect(shown).toMatchObject({
      computerName: 'CAD-WS-0761',
      build: '19045.5131',
      memory: '64.0 GB',
      physicalCores: '12',
      uptime: 'systemInfo.days{"count":1.1}',
      secureBoot: 'systemInfo.disabled',
      tpm: '2.0 · systemInfo.ready',
      capacity: '953 GB',
      freeSpace: '10.5 GB',
      model: '—',
    });
  });

  it.each([
    [{ buildNumber: '22631' }, '22631'],
    [{ buildNumber: 22631, updateBuildRevision: '4460' }, '22631.4460'],
    [{ updateBuildRevision: 4460 }, '—'],
    [{ buildNumber: ' ', updateBuildRevision: 4460 }, '—'],
  ])('writes the build of %j as %s', (windows, expected) => {
    expect(facts({ windows }).build).toBe(expected);
  });

  it('shows "—" or unknown for every field when the groups are missing or empty', () => {
    for (const rawData of [{}, { device: null, windows: [], hardware: 'x', security: 7 }]) {
      const shown = facts(rawData);
      expect(Object.keys(shown)).toHaveLength(26);
      for (const [label, value] of Object.entries(shown)) {
        const expected = ['secureBoot', 'tpm'].includes(label) ? 'state.unknown' : '—';
        expect(value, label).toBe(expected);
      }
    }
  });

  it('names the computer from the inventory, else from the scan, and the model from both parts', () => {
    const named = systemInformation(
      scanWith({ device: { computerName: 'HR-LT-0117', model: 'Latitude 7420' } }),
      { text, locale: 'en' },
    );
    expect(named).toMatchObject({ computerName: 'HR-LT-0117', model: 'Latitude 7420' });
    const unnamed = systemInformation(
      scanWith({ device: { manufacturer: 'HP', model: 'ProBook 440' } }),
      { text, locale: 'en' },
    );
    expect(unnamed).toMatchObject({
      computerName: 'PAYLOAD-NAME',
      model: 'HP ProBook 440',
      collected: 'systemInfo.collected{"date":"not a time"}',
    });
  });

  it('has nothing to show when the first inventory signal carries no object', () => {
    for (const rawData of [undefined, null, 'text', [{ device: {} }]]) {
      expect(systemInformation(scanWith(rawData), { text, locale: 'en' })).toBeNull();
    }
  });
});
