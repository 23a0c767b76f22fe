// What the history view reads from the store: the known computers, the history of the computer
// on screen (which the store's list may not show yet) and the history of the chosen one.
import { useEffect, useState } from 'react';
import { listHistoryComputers, listScanHistory } from '../../host/scanHistoryStore';
import type { ComputerHistorySummary, ScanHistoryEntry } from '../../model/scanHistory';

const historyLimit = 30;

export interface HistoryStoreView {
  computers: ComputerHistorySummary[];
  currentHistory: ScanHistoryEntry[];
  // Null until the chosen endpoint's history has been read.
  entries: ScanHistoryEntry[] | null;
}

// `readAgain` changes when the store may hold something new: a new scan on screen, or the end
// of a scan, once the shell has written it.
export function useHistoryStore(
  current: string,
  selected: string,
  readAgain: string,
): HistoryStoreView {
  const [computers, setComputers] = useState<ComputerHistorySummary[]>([]);
  const [currentHistory, setCurrentHistory] = useState<ScanHistoryEntry[]>([]);
  const [entries, setEntries] = useState<{ of: string; list: ScanHistoryEntry[] } | null>(null);

  useEffect(() => {
    let live = true;
    void Promise.all([listHistoryComputers(), listScanHistory(current)]).then(
      ([known, history]) => {
        if (!live) return;
        setComputers(known);
        setCurrentHistory(history.slice(0, historyLimit));
      },
    );
    return () => {
      live = false;
    };
  }, [current, readAgain]);

  useEffect(() => {
    let live = true;
    void listScanHistory(selected).then((history) => {
      if (live) setEntries({ of: selected, list: history.slice(0, historyLimit) });
    });
    return () => {
      live = false;
    };
  }, [selected, readAgain]);

  // Another endpoint's entries are never shown under this one's name while it loads.
  return { computers, currentHistory, entries: entries?.of === selected ? entries.list : null };
}
