import { describe, expect, it } from 'vitest';
import { endpointModules, moduleSummary } from './moduleSummary';
import { diagnosis, signal } from './overviewFixtures';

describe('moduleSummary', () => {
  const signals = [
    signal('s.1', 'system', 'ok'),
    signal('st.1', 'storage', 'critical'),
    signal('d.1', 'devices', 'unknown'),
    signal('d.2', 'devices', 'ok'),
    signal('n.1', 'network', 'warning'),
    signal('sec.1', 'security', 'critical'),
    signal('s.2', 'system', 'unknown'),
  ];
  const diagnoses = [
    diagnosis('diagnosis.storage', {
      remediationId: 'storage.cleanup',
      relatedSignalIds: ['st.1'],
    }),
    diagnosis('diagnosis.security', { relatedSignalIds: ['sec.1'] }),
  ];

  it('keeps the order of first appearance and states each source, downgrading unsupported alarms', () => {
    expect(
      moduleSummary(signals, diagnoses).map((module) => [
        module.source,
        module.total,
        module.state,
      ]),
    ).toEqual([
      ['system', 2, 'Unknown'],
      ['storage', 1, 'Critical'],
      ['devices', 2, 'Unknown'],
      ['network', 1, 'Warning'],
      ['security', 1, 'Warning'],
    ]);
  });

  it('from the signals alone, a critical signal is always critical', () => {
    const security = moduleSummary(signals, null).find((module) => module.source === 'security');
    expect(security?.state).toBe('Critical');
  });

  it('lists the first eight sources collected, whatever their state', () => {
    const sources = ['a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'];
    const many = sources.map((source) => signal(source, source, source >= 'i' ? 'critical' : 'ok'));
    expect(endpointModules(many, []).map((module) => module.source)).toEqual(sources.slice(0, 8));
    expect(moduleSummary(many, [])).toHaveLength(10);
  });
});
