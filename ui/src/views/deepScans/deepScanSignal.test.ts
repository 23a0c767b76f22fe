import { describe, expect, it } from 'vitest';
import { componentStoreDeepScan, systemFileDeepScan } from './deepScanDefinitions';
import { fetchDeepScanSignal, type HostCommand } from './deepScanSignal';

const dismSignal = {
  id: 'componentStore.dism.scanHealth',
  source: 'componentStore',
  name: 'DISM ScanHealth',
  status: 'critical',
  collectedAt: '2026-12-16T02:00:00Z',
  rawData: { state: 'repairable', exitCode: 0 },
};

function answering(answer: unknown): HostCommand {
  return async () => answer;
}

describe('deep-scan result', () => {
  it('asks the host for the scan target and returns the parsed signal, white space and all', async () => {
    const calls: unknown[] = [];
    const invoke: HostCommand = async (name, args) => {
      calls.push([name, args]);
      return `\n ${JSON.stringify(dismSignal)}\r\n`;
    };
    expect(await fetchDeepScanSignal(componentStoreDeepScan, 'eng-ws-0388', invoke)).toEqual(
      dismSignal,
    );
    expect(calls).toEqual([
      ['run_component_store_deep_scan', { targetComputerName: 'eng-ws-0388' }],
    ]);
  });

  it.each([
    ['another id', JSON.stringify({ ...dismSignal, id: 'system.sfc.verifyOnly' })],
    ['no id', JSON.stringify({ ...dismSignal, id: undefined })],
    ['an empty collectedAt', JSON.stringify({ ...dismSignal, collectedAt: '' })],
    ['a collectedAt that is not text', JSON.stringify({ ...dismSignal, collectedAt: 17 })],
    ['a list', JSON.stringify([dismSignal])],
    ['null', 'null'],
  ])('a DISM result with %s is invalid', async (_case, answer) => {
    await expect(
      fetchDeepScanSignal(componentStoreDeepScan, 'pc', answering(answer)),
    ).rejects.toThrow(
      /^Unable to parse DISM deep-analysis result: Invalid DISM ScanHealth payload\.$/,
    );
  });

  it('wraps a JSON syntax error and a host failure in the scan’s own words', async () => {
    await expect(
      fetchDeepScanSignal(systemFileDeepScan, 'pc', answering('{"id": ')),
    ).rejects.toThrow(/^Unable to parse SFC integrity-analysis result: .+/);
    const failing: HostCommand = async () => {
      throw new Error('SFC integrity analysis failed: access denied');
    };
    await expect(fetchDeepScanSignal(systemFileDeepScan, 'pc', failing)).rejects.toThrow(
      /^Unable to parse SFC integrity-analysis result: SFC integrity analysis failed: access denied$/,
    );
    await expect(
      fetchDeepScanSignal(systemFileDeepScan, 'pc', answering(JSON.stringify(dismSignal))),
    ).rejects.toThrow(
      /^Unable to parse SFC integrity-analysis result: Invalid SFC VerifyOnly payload\.$/,
    );
  });
});
