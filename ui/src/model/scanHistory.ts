import type { Severity } from './analysisRecords';

export interface ScanHistoryEntry {
  schemaVersion: string;
  scanId: string;
  targetComputerName: string;
  computerName: string;
  startedAt: string;
  finishedAt: string;
  durationMs: number;
  healthScore: number;
  problemCount: number;
  diagnosisCount: number;
  signalCount: number;
  warningSignalCount: number;
  criticalSignalCount: number;
  problems: { id: string; title: string; severity: Severity; confidence: number }[];
  // Present, and true, when the endpoint simulator answered the scan.
  simulated?: boolean;
  // Who stored it, in a team store; read through readRecordedBy.
  recordedBy?: unknown;
}

export interface ComputerHistorySummary {
  computerName: string;
  latestScore: number | null;
  latestFinishedAt: string | null;
  scanCount: number;
  problemCount: number;
  // The computer's latest scan was answered by the endpoint simulator.
  simulated?: boolean;
  // Who stored its latest scan, in a team store; read through readRecordedBy.
  recordedBy?: unknown;
}
