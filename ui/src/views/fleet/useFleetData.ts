// The fleet as the store holds it: its computers and the problems they share, read together and
// read again on request. Requests that arrive while a read is under way are folded into one more
// read after it, so a fleet scan finishing computers quickly never stacks reads up.
import { useCallback, useEffect, useRef, useState } from 'react';
import {
  listFleet,
  listFleetProblems,
  type FleetProblem,
  type FleetRow,
} from '../../host/fleetClient';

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

export function useFleetData(): [FleetData, () => void] {
  const [data, setData] = useState<FleetData>({
    rows: null,
    problems: [],
    readAtMs: Date.now(),
    error: null,
  });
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
          if (mounted.current) setData((shown) => ({ ...shown, error: messageOf(error) }));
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
  }, [refresh]);

  return [data, refresh];
}
