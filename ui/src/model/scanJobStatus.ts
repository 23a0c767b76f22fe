export type ScanJobState = 'queued' | 'running' | 'completed' | 'failed';

export interface ScanJobStatus {
  jobId: string;
  state: ScanJobState;
  message: string;
  startedAtMs: number;
  finishedAtMs: number | null;
  error: string | null;
  currentCollector: string | null;
  collectorIndex: number | null;
  collectorTotal: number | null;
  // Read by the host from the ended job's payload: the endpoint simulator answered it.
  simulated?: boolean;
}
