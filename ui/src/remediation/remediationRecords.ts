// The records of a guided repair as the page keeps them: the request, the script's result, the
// live progress, the before/after metrics and the session that ties them together.
import type { AnalysisResult, ScanComparison, ScanTarget } from '../model/analysisRecords';

export type RemediationMode = 'dry_run' | 'execute';

export interface RemediationRequest {
  remediationId: string;
  target: ScanTarget;
  mode: RemediationMode;
  confirmed: boolean;
}

export type CheckValue = number | string | boolean;

export interface ValidationCheck {
  id: string;
  label: string;
  before?: CheckValue;
  after?: CheckValue;
  passed: boolean;
  message?: string;
}

export interface RemediationValidation {
  passed: boolean;
  checks: ValidationCheck[];
}

export interface RemediationResult {
  schemaVersion: string;
  remediationId: string;
  executionId: string;
  status: string;
  mode: RemediationMode;
  startedAt: string;
  finishedAt: string;
  summary: string;
  changedItemCount: number;
  failedItemCount: number;
  reclaimedBytes?: number;
  durationMs?: number;
  validation: RemediationValidation;
  [member: string]: unknown;
}

export interface RemediationProgress {
  phase: string;
  message: string;
  percent?: number;
  stepIndex?: number;
  stepTotal?: number;
  startedAtMs?: number;
  lastActivityAtMs?: number;
}

export interface SnapshotMetric {
  id: string;
  label: string;
  value: CheckValue;
  validationPassed?: boolean;
}

export interface RemediationSnapshot {
  capturedAt: string;
  metrics: SnapshotMetric[];
}

export interface MetricComparison {
  metricId: string;
  label: string;
  before: CheckValue;
  after?: CheckValue;
  changed: boolean;
  improved: boolean;
  validationPassed?: boolean;
  delta?: number;
}

export type SessionStatus =
  'created' | 'running' | 'preview_ready' | 'succeeded' | 'partially_succeeded' | 'failed';

export type SessionPhase = 'created' | 'remediating' | 'validating' | 'completed' | 'failed';

export interface RemediationSession {
  schemaVersion: '1.0';
  sessionId: string;
  remediationId: string;
  targetComputerName: string;
  mode: RemediationMode;
  status: SessionStatus;
  phase: SessionPhase;
  startedAt: string;
  finishedAt?: string;
  beforeSnapshot: RemediationSnapshot;
  afterSnapshot?: RemediationSnapshot;
  execution?: RemediationResult;
  validation?: RemediationValidation;
  comparison: MetricComparison[];
  improvementScore: number;
  summary: string;
  progress?: RemediationProgress;
  // In memory only: the store never keeps the scans.
  beforeScan?: AnalysisResult;
  afterScan?: AnalysisResult;
  scanComparison?: ScanComparison;
  rescanError?: string;
  // Who ran it, as a team store keeps it; read through readRecordedBy.
  recordedBy?: unknown;
}

// The host's remediation job, from the status commands and the event stream.
export interface RemediationJobStatus {
  jobId: string;
  remediationId: string;
  targetComputerName: string;
  dryRun: boolean;
  state: 'queued' | 'running' | 'completed' | 'failed' | string;
  message: string;
  phase: string | null;
  percent: number | null;
  stepIndex: number | null;
  stepTotal: number | null;
  startedAtMs: number;
  lastActivityAtMs: number | null;
  finishedAtMs: number | null;
  error: string | null;
}
