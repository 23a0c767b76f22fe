// The reports library as the host lists it, read when the view opens and again on request.
import { useCallback, useEffect, useRef, useState } from 'react';
import { invokeHostCommand } from '../../host/hostClient';
import { readLibraryRows, type ReportLibraryRow } from './reportLibraryRow';

export interface ReportsLibraryState {
  rows: ReportLibraryRow[];
  loading: boolean;
  loadError: string | null;
  reload: () => Promise<void>;
}

type Listing = { rows: ReportLibraryRow[] } | { error: string };

async function listLibrary(): Promise<Listing> {
  try {
    return { rows: readLibraryRows(await invokeHostCommand<unknown>('list_reports_library')) };
  } catch (error) {
    return { error: error instanceof Error ? error.message : String(error) };
  }
}

export function useReportsLibrary(): ReportsLibraryState {
  const [rows, setRows] = useState<ReportLibraryRow[]>([]);
  const [loading, setLoading] = useState(true);
  const [loadError, setLoadError] = useState<string | null>(null);
  const live = useRef(true);

  const apply = useCallback((listing: Listing) => {
    if (!live.current) return;
    // A failure keeps the previous list under its message.
    if ('rows' in listing) setRows(listing.rows);
    else setLoadError(listing.error);
    setLoading(false);
  }, []);

  useEffect(() => {
    live.current = true;
    void listLibrary().then(apply);
    return () => {
      live.current = false;
    };
  }, [apply]);

  const reload = useCallback(async () => {
    setLoading(true);
    setLoadError(null);
    apply(await listLibrary());
  }, [apply]);

  return { rows, loading, loadError, reload };
}
