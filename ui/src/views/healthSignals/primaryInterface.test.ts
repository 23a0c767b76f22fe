import { describe, expect, it } from 'vitest';
import { primaryInterface } from './primaryInterface';

const nic = (alias: string, adapterStatus: string, defaultGateways: unknown = []) => ({
  interfaceAlias: alias,
  adapterStatus,
  defaultGateways,
});

describe('primary interface', () => {
  it.each([
    [
      'an up interface with a gateway',
      [nic('a', 'Up'), nic('b', 'Disconnected', ['10.0.0.1']), nic('c', 'Up', ['10.0.0.1'])],
      'c',
    ],
    ['a gateway before being up', [nic('a', 'Up'), nic('b', 'Disconnected', ['10.0.0.1'])], 'b'],
    ['a gateway written as one bare text', [nic('a', 'Up'), nic('b', 'Down', '10.0.0.1')], 'b'],
    ['blank gateways do not count', [nic('a', 'Down', ['', ' ']), nic('b', 'Up')], 'b'],
    ['the first when none is up or has a gateway', [nic('a', 'Down'), nic('b', 'Down')], 'a'],
  ])('prefers %s', (_case, interfaces, expected) => {
    expect(primaryInterface(interfaces)?.interfaceAlias).toBe(expected);
  });

  it('takes the first of two when it is down with a gateway and the second up without', () => {
    const interfaces = [nic('Ethernet', 'Down', ['192.168.1.1']), nic('Wi-Fi', 'Up')];
    expect(primaryInterface(interfaces)?.interfaceAlias).toBe('Ethernet');
  });

  it('has none without interfaces', () => {
    expect(primaryInterface([])).toBeUndefined();
  });
});
