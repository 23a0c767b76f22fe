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

export interface RelatedDiagnosis {
  diagnosis: Diagnosis;
  relationship: string;
  confidence: number;
  explanation: string;
}

export interface CausalChainStep {
  diagnosisId: string;
  relationship?: string;
  text: string;
  confidence?: number;
}

export interface ProblemExplanation {
  headline: string;
  causalChain: CausalChainStep[];
  limitations?: string[];
}

export interface TriggerCandidate {
  id: string;
  kind: string;
  title: string;
  observedAt: string;
  confidence: number;
}

export interface TemporalCorrelation {
  relationship: string;
  confidence: number;
  possibleTrigger: TriggerCandidate | null;
  explanation: string;
}

export interface HealthImpact {
  penalty: number;
  observedImpact: string;
  operationalImpact: string;
  recurrence: string;
  currentState: string;
  recency: string;
  evidenceStrength: string;
}

export interface Problem {
  id: string;
  title: string;
  summary: string;
  severity: Severity;
  confidence: number;
  category: string;
  rootCause: Diagnosis;
  relatedDiagnoses: RelatedDiagnosis[];
  remediationIds: string[];
  explanation: ProblemExplanation;
  affectedDiagnosisCount: number;
  evidenceIds: string[];
  temporalCorrelation?: TemporalCorrelation;
  healthImpact?: HealthImpact;
}

export interface RemediationDefinition {
  id: string;
  title: string;
  description: string;
  availability: string;
  risk: string;
  estimatedDuration: string;
  requiresAdministrator: boolean;
  supportsDryRun: boolean;
  changes: string[];
  validationSteps: string[];
  [member: string]: unknown;
}

export interface RemediationPlan {
  id: string;
  remediationId: string;
  definition?: RemediationDefinition;
  availability: string;
  diagnosisIds: string[];
  problemIds: string[];
  reasonUnavailable?: string;
}

export interface ScanRuntimeSummary {
  expectedCollectorCount: number;
  completedCollectorCount: number;
  status?: string;
  confidence?: string;
  limitations?: unknown[];
  [member: string]: unknown;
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
  remediationPlans: RemediationPlan[];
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

// The narratives of a problem's drawer: one sentence per causal step, the related findings and
// the analysis limits, in the display language.
export interface ProblemExplanationText {
  causalSteps: string[];
  relatedFindings: { title: string; explanation: string }[];
  analysisLimits: string[];
}

export type EventClassification =
  | 'unexpectedShutdown'
  | 'critical'
  | 'windowsUpdateFailure'
  | 'hardware'
  | 'serviceTimeout'
  | 'network'
  | 'lowPriority'
  | 'other';

export interface ProblemDisplayText {
  title: string;
  summary: string;
  impact: string;
  recommendedAction: string;
  estimatedFixTime: string;
  headline: string;
}
