// The fleet as the store holds it: its computers and the problems they share, read together and
// read again on request. Requests that arrive while a read is under way are folded into one more
// read after it, so a fleet scan finishing computers quickly never stacks reads up. A team
// store that is out is told by the view's banner, not as the fleet's own error.
import { useCallback, useEffect, useRef, useState } from 'react';
import {
  listFleet,
  listFleetProblems,
  type FleetProblem,
  type FleetRow,
} from '../../host/fleetClient';
import { teamStoreOutageReason } from '../../host/teamStoreError';

export interface FleetData {
  rows: FleetRow[] | null;
  problems: FleetProblem[];
  // When the rows were read: the ages of the scans are counted from it.
  readAtMs: number;
  error: string | null;
}

function messageOf(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

// `storeBack` changes when the store may give what it could not: a team store is back.
export function useFleetData(storeBack: number): [FleetData, () => void] {
  const [data, setData] = useState<FleetData>(() => ({
    rows: null,
    problems: [],
    readAtMs: Date.now(),
    error: null,
  }));
  const reading = useRef(false);
  const readAgain = useRef(false);
  const mounted = useRef(true);

  const refresh = useCallback(() => {
    if (reading.current) {
      readAgain.current = true;
      return;
    }
    reading.current = true;
    void (async () => {
      do {
        readAgain.current = false;
        try {
          const [rows, problems] = await Promise.all([listFleet(), listFleetProblems()]);
          if (mounted.current) setData({ rows, problems, readAtMs: Date.now(), error: null });
        } catch (error) {
          const message = messageOf(error);
          if (mounted.current && teamStoreOutageReason(message) === null) {
            setData((shown) => ({ ...shown, error: message }));
          }
        }
      } while (readAgain.current && mounted.current);
      reading.current = false;
    })();
  }, []);

  useEffect(() => {
    mounted.current = true;
    refresh();
    return () => {
      mounted.current = false;
    };
  }, [refresh, storeBack]);

  return [data, refresh];
}
