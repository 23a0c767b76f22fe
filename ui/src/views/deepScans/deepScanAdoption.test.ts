import { describe, expect, it } from 'vitest';
import type { AnalysisResult, Signal } from '../../model/analysisRecords';
import { DeepScanAdoption, type AdoptionRoad } from './deepScanAdoption';

function scan(scanId: string, signalIds: string[]): AnalysisResult {
  return { scanId, signals: signalIds.map((id) => ({ id }) as Signal) } as AnalysisResult;
}

// Stands in for the engine and the shell; the engine's answer is held until released, so that
// both deep scans are in flight together.
function heldRoad() {
  const adopted: AnalysisResult[] = [];
  const releases: (() => void)[] = [];
  const road: AdoptionRoad = {
    analyzeAgain: (base, signal) =>
      new Promise((resolve) => {
        releases.push(() =>
          resolve({
            ...base,
            signals: [...base.signals.filter((s) => s.id !== signal.id), signal],
          }),
        );
      }),
    adopt: async (result) => {
      adopted.push(result);
    },
  };
  return { road, adopted, releases };
}

async function settle() {
  for (let turn = 0; turn < 10; turn += 1) await Promise.resolve();
}

describe('deep-scan adoption', () => {
  it('builds the second result on the first, so both signals stay', async () => {
    const first = scan('scan-1', ['componentStore.health']);
    const adoption = new DeepScanAdoption(first);
    const { road, adopted, releases } = heldRoad();
    const dism = adoption.adopt('scan-1', { id: 'componentStore.dism.scanHealth' } as Signal, road);
    const sfc = adoption.adopt('scan-1', { id: 'system.sfc.verifyOnly' } as Signal, road);
    await settle();
    // The second re-analysis waits for the first.
    expect(releases).toHaveLength(1);
    releases[0]?.();
    await dism;
    await settle();
    releases[1]?.();
    await sfc;
    expect(adopted.map((result) => result.signals.map((s) => s.id))).toEqual([
      ['componentStore.health', 'componentStore.dism.scanHealth'],
      ['componentStore.health', 'componentStore.dism.scanHealth', 'system.sfc.verifyOnly'],
    ]);
  });

  it('leaves a result out once another scan is on screen, and carries on after a failure', async () => {
    const adoption = new DeepScanAdoption(scan('scan-1', []));
    const adopted: AnalysisResult[] = [];
    const failing: AdoptionRoad = {
      analyzeAgain: async () => {
        throw new Error('The analysis ran out of memory.');
      },
      adopt: async (result) => {
        adopted.push(result);
      },
    };
    await expect(adoption.adopt('scan-1', { id: 'a' } as Signal, failing)).rejects.toThrow(
      'The analysis ran out of memory.',
    );
    adoption.follow(scan('scan-2', []));
    const working: AdoptionRoad = {
      analyzeAgain: async (base, signal) => ({ ...base, signals: [signal] }),
      adopt: failing.adopt,
    };
    await adoption.adopt('scan-1', { id: 'late' } as Signal, working);
    expect(adopted).toEqual([]);
    await adoption.adopt('scan-2', { id: 'b' } as Signal, working);
    expect(adopted.map((result) => [result.scanId, result.signals.map((s) => s.id)])).toEqual([
      ['scan-2', ['b']],
    ]);
  });
});
