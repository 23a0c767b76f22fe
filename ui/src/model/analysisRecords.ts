// The engine's records as the page reads them. Views read only what they show; the engine owns
// every rule that computes them.
export type Severity = 'critical' | 'high' | 'medium' | 'low' | 'none';
export type SignalStatus = 'healthy' | 'warning' | 'critical' | 'unknown' | string;

export interface ScanTarget {
  type: 'local' | 'remote';
  computerName: string;
}

export interface Signal {
  id: string;
  source: string;
  name: string;
  status: SignalStatus;
  description?: string;
  collectedAt?: string;
  rawData?: unknown;
}

export interface Diagnosis {
  id: string;
  title: string;
  status: string;
  severity: Severity;
  confidence: number;
  summary: string;
  remediationId?: string;
  relatedSignalIds: string[];
  category?: string;
}

export interface Problem {
  id: string;
  title: string;
  summary: string;
  severity: Severity;
  confidence: number;
  rootCause: Diagnosis;
  remediationIds: string[];
  affectedDiagnosisCount: number;
}

export interface ScanRuntimeSummary {
  expectedCollectorCount: number;
  completedCollectorCount: number;
  status?: string;
  confidence?: string;
  limitations?: unknown[];
}

export interface AnalysisResult {
  schemaVersion: string;
  scanId: string;
  target: ScanTarget;
  computerName: string;
  startedAt: string;
  finishedAt: string;
  durationMs: number;
  runtime?: ScanRuntimeSummary;
  healthScore: number;
  signals: Signal[];
  diagnoses: Diagnosis[];
  problems: Problem[];
  ungroupedDiagnoses: Diagnosis[];
  [member: string]: unknown;
}

export interface ScanComparison {
  schemaVersion: string;
  previousHealthScore: number;
  currentHealthScore: number;
  healthScoreDelta: number;
  problems: { resolved: Problem[]; remaining: Problem[]; added: Problem[] };
  diagnoses: { resolved: Diagnosis[]; remaining: Diagnosis[]; added: Diagnosis[] };
  improvementScore?: number;
  outcome?: 'improved' | 'unchanged' | 'regressed' | string;
  summary?: string;
  [member: string]: unknown;
}

export interface DiagnosisDisplayText {
  title: string;
  summary: string;
  probableCause: string;
  userImpact: string;
  recommendedAction: string;
  estimatedFixTime: string;
}

export interface ProblemDisplayText {
  title: string;
  summary: string;
  impact: string;
  recommendedAction: string;
  estimatedFixTime: string;
  headline: string;
}
