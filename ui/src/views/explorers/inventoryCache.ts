// The inventories of the last scans, kept for the page's lifetime so that coming back to a
// section does not start another collection. An entry is the pending or finished load itself,
// so two visits during one collection share it.
export interface InventoryCache<Inventory> {
  load(scanId: string, start: () => Promise<Inventory>): Promise<Inventory>;
  drop(scanId: string): void;
}

export const cachedScanLimit = 8;

export function createInventoryCache<Inventory>(
  limit: number = cachedScanLimit,
): InventoryCache<Inventory> {
  // A Map iterates in insertion order: the first key is the oldest added. Reading an entry
  // does not make it younger.
  const entries = new Map<string, Promise<Inventory>>();
  return {
    load(scanId, start) {
      const existing = entries.get(scanId);
      if (existing) return existing;
      const pending: Promise<Inventory> = Promise.resolve()
        .then(start)
        .catch((error: unknown) => {
          // A failed load leaves no entry behind, so a retry collects again; a newer load of the
          // same scan (after a refresh) is not ours to remove.
          if (entries.get(scanId) === pending) entries.delete(scanId);
          throw error;
        });
      entries.set(scanId, pending);
      for (const oldest of entries.keys()) {
        if (entries.size <= limit) break;
        entries.delete(oldest);
      }
      return pending;
    },
    drop(scanId) {
      entries.delete(scanId);
    },
  };
}
