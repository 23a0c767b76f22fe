import { describe, expect, it } from 'vitest';
import { domainHealth } from './domainHealth';
import { diagnosis, signal } from './overviewFixtures';

function only(signals: ReturnType<typeof signal>[], diagnoses = [diagnosis('diagnosis.none')]) {
  const [domain] = domainHealth(signals, diagnoses, 'en');
  return { score: domain?.score, state: domain?.state };
}

describe('domainHealth', () => {
  it.each([
    ['all ok', ['ok', 'ok'], 100, 'healthy'],
    ['one warning', ['ok', 'warning'], 85, 'warning'],
    ['one unknown', ['unknown'], 92, 'unknown'],
    ['warning outweighs unknown', ['unknown', 'warning'], 77, 'warning'],
  ])('%s', (_case, statuses, score, state) => {
    const signals = statuses.map((status, index) => signal(`s.${index}`, 'storage', status));
    expect(only(signals)).toEqual({ score, state });
  });

  describe('a source with one critical signal', () => {
    const critical = [signal('storage.free', 'storage', 'critical')];
    it.each([
      ['no related diagnosis', [], 85, 'warning'],
      [
        'a related medium problem without a fix',
        [diagnosis('d', { status: 'problem', relatedSignalIds: ['storage.free'] })],
        85,
        'warning',
      ],
      [
        'a related high finding that is only worth attention',
        [diagnosis('d', { severity: 'high', relatedSignalIds: ['storage.free'] })],
        85,
        'warning',
      ],
      [
        'a serious problem resting on another source',
        [diagnosis('d', { status: 'problem', severity: 'critical', relatedSignalIds: ['x'] })],
        85,
        'warning',
      ],
      [
        'a related finding with a fix',
        [diagnosis('d', { remediationId: 'storage.cleanup', relatedSignalIds: ['storage.free'] })],
        65,
        'critical',
      ],
      [
        'a related high problem',
        [
          diagnosis('d', {
            status: 'problem',
            severity: 'high',
            relatedSignalIds: ['storage.free'],
          }),
        ],
        65,
        'critical',
      ],
    ])('with %s', (_case, diagnoses, score, state) => {
      expect(only(critical, diagnoses)).toEqual({ score, state });
    });
  });

  it('never scores below 0', () => {
    const signals = ['a', 'b', 'c', 'd'].map((id) => signal(id, 'componentStore', 'critical'));
    const fix = diagnosis('d', { remediationId: 'fix', relatedSignalIds: ['a'] });
    expect(only(signals, [fix])).toEqual({ score: 0, state: 'critical' });
  });

  it('puts the weakest first and orders equal scores by name in the locale', () => {
    const signals = [
      signal('1', 'wmi', 'ok'),
      signal('2', 'Network', 'ok'),
      signal('3', 'storage', 'warning'),
      signal('4', 'componentStore', 'ok'),
      signal('5', 'Étage', 'ok'),
    ];
    expect(domainHealth(signals, [], 'fr').map((domain) => domain.source)).toEqual([
      'storage',
      'componentStore',
      'Étage',
      'Network',
      'wmi',
    ]);
  });

  it('charts only the eight weakest of more than eight sources', () => {
    const sources = ['a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'];
    const signals = sources.map((source) =>
      signal(source, source, source >= 'i' ? 'warning' : 'ok'),
    );
    const charted = domainHealth(signals, [], 'en');
    expect(charted.map((domain) => `${domain.source}:${domain.score}`)).toEqual([
      'i:85',
      'j:85',
      'a:100',
      'b:100',
      'c:100',
      'd:100',
      'e:100',
      'f:100',
    ]);
  });

  it('counts the signals of each source by status', () => {
    const signals = [
      signal('1', 'devices', 'critical'),
      signal('2', 'devices', 'warning'),
      signal('3', 'devices', 'unknown'),
      signal('4', 'devices', 'ok'),
    ];
    expect(domainHealth(signals, [], 'en')[0]).toMatchObject({
      total: 4,
      critical: 1,
      warning: 1,
      unknown: 1,
    });
  });
});
