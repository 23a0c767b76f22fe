import { describe, expect, it, vi } from 'vitest';
import {
  deepScanRunKey,
  deepScanRunState,
  startDeepScanRun,
  subscribeDeepScanRuns,
} from './deepScanRuns';

function deferred() {
  let resolve!: () => void;
  let reject!: (error: Error) => void;
  const promise = new Promise<void>((ok, fail) => {
    resolve = ok;
    reject = fail;
  });
  return { promise, resolve, reject };
}

describe('deep scan runs', () => {
  it('stay running for a card that comes back, and a second start shares the first run', async () => {
    const key = deepScanRunKey('scan-1', 'componentStore');
    const gate = deferred();
    const work = vi.fn(() => gate.promise);
    const heard = vi.fn();
    const stop = subscribeDeepScanRuns(heard);

    const first = startDeepScanRun(key, work);
    const second = startDeepScanRun(key, work);
    expect(deepScanRunState(key)).toEqual({ running: true, error: null });
    expect(deepScanRunState(deepScanRunKey('scan-1', 'systemFiles')).running).toBe(false);
    gate.resolve();
    await Promise.all([first, second]);

    expect(work).toHaveBeenCalledTimes(1);
    expect(deepScanRunState(key)).toEqual({ running: false, error: null });
    expect(heard).toHaveBeenCalledTimes(2);
    stop();
  });

  it('keep a failure for the card until the next start clears it', async () => {
    const key = deepScanRunKey('scan-2', 'systemFiles');
    await startDeepScanRun(key, () => Promise.reject(new Error('The scan could not run.')));
    expect(deepScanRunState(key)).toEqual({ running: false, error: 'The scan could not run.' });

    const gate = deferred();
    const again = startDeepScanRun(key, () => gate.promise);
    expect(deepScanRunState(key)).toEqual({ running: true, error: null });
    gate.resolve();
    await again;
    expect(deepScanRunState(key).error).toBeNull();
  });
});
