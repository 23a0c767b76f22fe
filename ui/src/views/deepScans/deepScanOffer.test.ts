import { describe, expect, it } from 'vitest';
import type { Diagnosis, Signal } from '../../model/analysisRecords';
import { componentStoreDeepScan, systemFileDeepScan } from './deepScanDefinitions';
import { hasDeepScanResult, isDeepScanOffered } from './deepScanOffer';

function scanWith(signalIds: string[], tags: unknown[] = []) {
  return {
    signals: signalIds.map((id) => ({ id }) as Signal),
    diagnoses: tags.map((tag) => ({ id: 'diagnosis.x', tags: tag }) as unknown as Diagnosis),
  };
}

describe('deep-scan cards on offer', () => {
  it.each([
    ['nothing servicing-related', scanWith(['system.uptime'], [['storage']]), false, false],
    ['the deep DISM result', scanWith(['componentStore.dism.scanHealth']), true, true],
    ['the SFC result', scanWith(['system.sfc.verifyOnly']), false, true],
    ['the quick DISM check only', scanWith(['componentStore.dism.checkHealth']), false, false],
    [
      'a component-store diagnosis',
      scanWith([], [['deep-analysis', 'component-store']]),
      true,
      true,
    ],
    ['a corruption diagnosis', scanWith([], [['component-store-corruption']]), true, true],
    ['a servicing-failure diagnosis', scanWith([], [['servicing-failure']]), true, true],
    ['a CBS diagnosis', scanWith([], [['cbs']]), true, true],
    ['a DISM diagnosis', scanWith([], [['dism']]), true, true],
    ['an SFC diagnosis', scanWith([], [['sfc']]), false, true],
    ['a tag written with a capital and a blank', scanWith([], [[' CBS']]), true, true],
    ['tags that are not a list', scanWith([], ['cbs']), false, false],
  ])('%s: DISM %s, SFC %s', (_case, scan, dism, sfc) => {
    expect(isDeepScanOffered(componentStoreDeepScan, scan)).toBe(dism);
    expect(isDeepScanOffered(systemFileDeepScan, scan)).toBe(sfc);
  });

  it('knows whether the result is already in the scan', () => {
    const scan = scanWith(['componentStore.dism.scanHealth']);
    expect(hasDeepScanResult(componentStoreDeepScan, scan)).toBe(true);
    expect(hasDeepScanResult(systemFileDeepScan, scan)).toBe(false);
  });
});
