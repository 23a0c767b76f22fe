import { describe, expect, it, vi } from 'vitest';
import { createInventoryCache } from './inventoryCache';

function deferred<Value>() {
  let resolve!: (value: Value) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<Value>((onResolve, onReject) => {
    resolve = onResolve;
    reject = onReject;
  });
  return { promise, resolve, reject };
}

describe('inventory cache', () => {
  it('shares a pending load between visits of the same scan', async () => {
    const cache = createInventoryCache<string>();
    const host = deferred<string>();
    const start = vi.fn(() => host.promise);
    const first = cache.load('scan-1', start);
    const second = cache.load('scan-1', start);
    host.resolve('inventory');
    expect(await first).toBe('inventory');
    expect(await second).toBe('inventory');
    expect(await cache.load('scan-1', start)).toBe('inventory');
    expect(start).toHaveBeenCalledTimes(1);
  });

  it('drops the oldest added scan when a ninth arrives, however often it was read', async () => {
    const cache = createInventoryCache<string>();
    const start = vi.fn((scanId: string) => Promise.resolve(`inventory of ${scanId}`));
    for (let scan = 1; scan <= 8; scan += 1) {
      await cache.load(`scan-${scan}`, () => start(`scan-${scan}`));
    }
    // Reading the first entry again does not make it younger.
    await cache.load('scan-1', () => start('scan-1'));
    expect(start).toHaveBeenCalledTimes(8);

    await cache.load('scan-9', () => start('scan-9'));
    await cache.load('scan-2', () => start('scan-2'));
    expect(start).toHaveBeenCalledTimes(9);
    await cache.load('scan-1', () => start('scan-1'));
    expect(start).toHaveBeenCalledTimes(10);
    expect(start).toHaveBeenLastCalledWith('scan-1');
  });

  it('forgets a failed load, so that a retry collects again', async () => {
    const cache = createInventoryCache<string>();
    const failing = vi.fn(() =>
      Promise.reject(new Error('Services inventory collection failed: ')),
    );
    await expect(cache.load('scan-1', failing)).rejects.toThrow('collection failed');
    const working = vi.fn(() => Promise.resolve('inventory'));
    expect(await cache.load('scan-1', working)).toBe('inventory');
    expect(working).toHaveBeenCalledTimes(1);
  });

  it('keeps the newer load when a refreshed-away one fails late', async () => {
    const cache = createInventoryCache<string>();
    const stale = deferred<string>();
    const staleLoad = cache.load('scan-1', () => stale.promise);
    cache.drop('scan-1');
    const fresh = vi.fn(() => Promise.resolve('fresh'));
    expect(await cache.load('scan-1', fresh)).toBe('fresh');
    stale.reject(new Error('late failure'));
    await expect(staleLoad).rejects.toThrow('late failure');
    expect(await cache.load('scan-1', fresh)).toBe('fresh');
    expect(fresh).toHaveBeenCalledTimes(1);
  });

  it('turns a start that throws into a failed load', async () => {
    const cache = createInventoryCache<string>();
    const load = cache.load('scan-1', () => {
      throw new Error('Unexpected token');
    });
    await expect(load).rejects.toThrow('Unexpected token');
  });
});
