import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it } from 'vitest';
import { LanguageProvider } from '../../i18n/LanguageProvider';
import type { Locale } from '../../i18n/locales';
import type { AnalysisResult, Signal } from '../../model/analysisRecords';
import { SystemInformationView } from '../systemInformation/SystemInformationView';
import { healthAreas, type HealthArea } from './healthArea';
import { HealthSignalSection } from './HealthSignalSection';

function scanOf(signals: Partial<Signal>[]): AnalysisResult {
  return {
    computerName: 'PC-01',
    finishedAt: '2026-12-16T02:26:54.698Z',
    signals,
    diagnoses: [],
  } as unknown as AnalysisResult;
}

function sectionMarkup(area: HealthArea, signals: Partial<Signal>[], locale: Locale = 'en') {
  return renderToStaticMarkup(
    <LanguageProvider initialLocale={locale}>
      <HealthSignalSection area={area} scan={scanOf(signals)} />
    </LanguageProvider>,
  );
}

// The section's visible text, tags removed.
function shownText(area: HealthArea, signals: Partial<Signal>[], locale: Locale = 'en'): string {
  return sectionMarkup(area, signals, locale)
    .replace(/<[^>]+>/g, ' ')
    .replace(/&#x27;/g, "'")
    .replace(/\s+/g, ' ');
}

describe('health-signal section', () => {
  it('shows the all-clear for devices without diagnoses, even with a warning badge', () => {
    const signals = [
      {
        id: 'devices.problemDevices',
        source: 'devices',
        name: 'Problem devices',
        status: 'warning',
        rawData: { presentDeviceCount: 136, problemCount: 2, devices: [{ name: 'GPU' }] },
      },
    ];
    const header = /<header[^]*?<\/header>/.exec(sectionMarkup('devices', signals))?.[0];
    expect(header).toMatch(/hs-badge-warning">Warning</);
    const shown = shownText('devices', signals);
    expect(shown).toContain('No issue detected in this area');
    expect(shown).toContain(
      'Telvora did not raise any diagnosis for this area in the current scan.',
    );
    expect(shown).toContain('Problem devices 2');
    expect(shown).toContain('Device state Warning');
    expect(shown).toContain('GPU');
  });

  it('keeps the latest-boot figure when the boot history is missing', () => {
    const shown = shownText('performance', [
      {
        id: 'performance.bootLogon',
        source: 'performance',
        name: 'Boot and sign-in performance',
        status: 'ok',
        rawData: { latest: { bootTimeMs: 41_800, interactiveLogonProcessingTimeMs: 6_100 } },
      },
    ]);
    expect(shown).toContain('Latest boot 42 s');
    expect(shown).toContain('Sign-in wait 6.1 s');
    expect(shown).toContain('No boot performance data is available in this scan.');
    expect(shown).not.toContain('Recent boots');
  });

  it('shows only the no-data text for an area without signals', () => {
    const signals = [{ id: 'cpu.load.average', source: 'performance', status: 'ok' }];
    expect(sectionMarkup('security', signals)).toMatch(/hs-badge-unknown">Unknown</);
    const shown = shownText('security', signals);
    expect(shown).toContain('No data is available for this area in the current scan.');
    expect(shown).not.toContain('Real-time protection');
    expect(shown).not.toContain('Collected signals');
  });

  // Collectors write what they find; each field below has the wrong kind for what reads it.
  const junk: unknown[] = [null, 'text', 42, true, [], {}, [null, 7, 'x', [], {}]];
  const fields = [
    'rawData',
    'drive',
    'totalSpaceGb',
    'volumes',
    'enabled',
    'antivirusSignatureAgeDays',
    'firewallProfiles',
    'presentDeviceCount',
    'problemCount',
    'devices',
    'wheaEvents',
    'interfaces',
    'averageCpuLoad',
    'topProcesses',
    'latest',
    'recentBoots',
    'contributorEvents',
    'name',
    'friendlyName',
    'eventId',
    'provider',
    'observedAt',
    'ipv4Addresses',
    'defaultGateways',
    'dnsServers',
    'dhcp',
    'configManagerErrorCode',
    'status',
    'bootTimeMs',
    'degradationTimeMs',
    'cpuSeconds',
    'defaultInboundAction',
    'volumeName',
  ];
  const ids: [string, string][] = [
    ['cpu.load.average', 'performance'],
    ['memory.physical.usage', 'performance'],
    ['performance.bootLogon', 'performance'],
    ['storage.systemDrive.freeSpace', 'storage'],
    ['security.defender.status', 'security'],
    ['devices.problemDevices', 'devices'],
    ['devices.hardwareReliability', 'devices'],
    ['network.basicConnectivity', 'network'],
  ];

  it.each(junk.map((value) => [JSON.stringify(value), value]))(
    'never shows a JavaScript word when every field holds %s',
    (_name, value) => {
      const raw = Object.fromEntries(fields.map((field) => [field, value]));
      const nested = {
        ...raw,
        latest: raw,
        recentBoots: [raw, value],
        contributorEvents: [raw],
        volumes: [raw],
        firewallProfiles: [raw],
        devices: [raw],
        wheaEvents: [raw],
        interfaces: [raw, { ipv4Addresses: [raw, value], dnsServers: [value] }],
        topProcesses: [raw],
      };
      const scans = [
        ids.map(([id, source]) => ({ id, source, status: value, name: value, rawData: value })),
        ids.map(([id, source]) => ({ id, source, status: 'warning', rawData: nested })),
      ] as Partial<Signal>[][];
      for (const signals of scans) {
        for (const area of healthAreas) {
          for (const locale of ['en', 'fr'] as const) {
            const shown = shownText(area, signals, locale);
            expect(shown, `${area} ${locale}`).not.toMatch(/undefined|NaN|null|\[object Object\]/);
          }
        }
      }
    },
  );
});

describe('system information view', () => {
  it('says the inventory is missing when its raw data is not an object', () => {
    for (const rawData of [undefined, null, 'x', []]) {
      const html = renderToStaticMarkup(
        <LanguageProvider initialLocale="fr">
          <SystemInformationView
            section="windows"
            scan={scanOf([{ id: 'system.information', source: 'system', rawData }])}
            comparison={null}
            onSelectProblem={() => undefined}
          />
        </LanguageProvider>,
      );
      expect(html).toContain('Informations système Windows');
      expect(html).toContain('Les informations système ne sont pas disponibles dans ce scan.');
    }
  });
});
