// An explorer's inventory for the scan on screen: fetched through the explorer's cache when the
// section opens or the scan changes, again on refresh. A result that comes back after the
// section closed, the scan changed or a newer load started is dropped.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { AnalysisResult } from '../../model/analysisRecords';
import type { InventoryCache } from './inventoryCache';

export interface InventoryView<Inventory> {
  inventory: Inventory | null;
  loading: boolean;
  error: string | null;
  refresh: () => void;
}

interface LoadState<Inventory> {
  scanId: string | null;
  inventory: Inventory | null;
  loading: boolean;
  error: string | null;
}

function messageOf(error: unknown): string {
  if (error instanceof Error) return error.message;
  return typeof error === 'string' ? error : String(error);
}

export function useInventory<Inventory>(
  cache: InventoryCache<Inventory>,
  scan: AnalysisResult,
  fetchFor: (targetComputerName: string) => Promise<Inventory>,
): InventoryView<Inventory> {
  const scanId = scan.scanId;
  const target = scan.target?.computerName ?? scan.computerName;
  const [state, setState] = useState<LoadState<Inventory>>({
    scanId: null,
    inventory: null,
    loading: true,
    error: null,
  });
  const latest = useRef(0);

  const follow = useCallback(
    (ticket: number) => {
      cache
        .load(scanId, () => fetchFor(target))
        .then(
          (inventory) => {
            if (latest.current === ticket)
              setState({ scanId, inventory, loading: false, error: null });
          },
          (error: unknown) => {
            // A failed refresh leaves the inventory it was refreshing on screen.
            if (latest.current === ticket)
              setState((previous) => ({
                scanId,
                inventory: previous.scanId === scanId ? previous.inventory : null,
                loading: false,
                error: messageOf(error),
              }));
          },
        );
    },
    [cache, scanId, target, fetchFor],
  );

  useEffect(() => {
    latest.current += 1;
    follow(latest.current);
    return () => {
      latest.current += 1;
    };
  }, [follow]);

  const refresh = useCallback(() => {
    cache.drop(scanId);
    latest.current += 1;
    setState((previous) => ({
      scanId,
      inventory: previous.scanId === scanId ? previous.inventory : null,
      loading: true,
      error: null,
    }));
    follow(latest.current);
  }, [cache, scanId, follow]);

  // Until the scan's own load has answered, nothing of another scan shows.
  if (state.scanId !== scanId) return { inventory: null, loading: true, error: null, refresh };
  return { inventory: state.inventory, loading: state.loading, error: state.error, refresh };
}
