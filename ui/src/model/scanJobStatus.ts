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
}
