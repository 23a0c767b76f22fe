// A scan of several computers, followed from the page: started with the names and the number
// scanned at once, read every half second while it runs, stopped on request. What the host
// answered at the start is kept outside the view, so that leaving the section and coming back
// (to open one computer's scan, say) picks the same scan up again.
import { useCallback, useEffect, useRef, useState } from 'react';
import {
  getFleetScan,
  startFleetScan,
  stopFleetScan,
  type FleetScanStart,
  type FleetScanStatus,
} from '../../host/fleetClient';

export const fleetScanPollMs = 500;

export interface FleetScanFollow {
  start: FleetScanStart | null;
  status: FleetScanStatus | null;
  starting: boolean;
  error: string | null;
}

let followed: Pick<FleetScanFollow, 'start' | 'status'> = { start: null, status: null };

function messageOf(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

export function isFleetScanOver(status: FleetScanStatus | null): boolean {
  return status === null || status.state === 'completed' || status.state === 'stopped';
}

// `onDone` is told each time more computers have finished (and once more at the end), so that
// their results join the table.
export function useFleetScan(onDone: () => void) {
  const [follow, setFollow] = useState<FleetScanFollow>({
    ...followed,
    starting: false,
    error: null,
  });
  const latestOnDone = useRef(onDone);
  useEffect(() => {
    latestOnDone.current = onDone;
  }, [onDone]);

  const show = useCallback((change: Partial<FleetScanFollow>) => {
    setFollow((shown) => {
      const next = { ...shown, ...change };
      followed = { start: next.start, status: next.status };
      return next;
    });
  }, []);

  const fleetScanId = follow.start?.fleetScanId ?? null;
  const over = isFleetScanOver(follow.status) && follow.status !== null;

  useEffect(() => {
    if (fleetScanId === null || over) return;
    let cancelled = false;
    let timer: ReturnType<typeof setTimeout> | undefined;
    let lastDone = followed.status?.done ?? 0;
    const poll = async () => {
      try {
        const status = await getFleetScan(fleetScanId);
        if (cancelled) return;
        show({ status, error: null });
        const ended = isFleetScanOver(status);
        if (status.done > lastDone || ended) latestOnDone.current();
        lastDone = status.done;
        if (!ended) timer = setTimeout(poll, fleetScanPollMs);
      } catch (error) {
        // The host no longer answers for this scan: following it stops, with the reason.
        if (!cancelled) show({ error: messageOf(error) });
      }
    };
    void poll();
    return () => {
      cancelled = true;
      clearTimeout(timer);
    };
  }, [fleetScanId, over, show]);

  const start = useCallback(
    async (targets: readonly string[], parallel: number) => {
      show({ starting: true, error: null });
      try {
        const started = await startFleetScan(targets, parallel);
        show({ start: started, status: null, starting: false });
      } catch (error) {
        show({ starting: false, error: messageOf(error) });
      }
    },
    [show],
  );

  const stop = useCallback(async () => {
    if (fleetScanId === null) return;
    try {
      show({ status: await stopFleetScan(fleetScanId) });
    } catch (error) {
      show({ error: messageOf(error) });
    }
  }, [fleetScanId, show]);

  return { follow, start, stop };
}
