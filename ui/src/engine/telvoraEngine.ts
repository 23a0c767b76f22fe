// The analysis engine, compiled to WebAssembly from the same C++ as the native build. The page
// asks it for everything it computes; nothing here re-implements a rule.
import createTelvoraEngine from '@engine-build/telvora-engine-web.mjs';
import wasmUrl from '@engine-build/telvora-engine-web.wasm?url';
import { bindEngineCalls, type EngineCalls } from '../../../analysis/wasm/engineCalls.mjs';
import type {
  AnalysisResult,
  DiagnosisDisplayText,
  Diagnosis,
  EventClassification,
  Problem,
  ProblemDisplayText,
  ProblemExplanationText,
  ScanComparison,
  ScanTarget,
  Signal,
} from '../model/analysisRecords';

let loading: Promise<EngineCalls> | null = null;
let engine: EngineCalls | null = null;

// Starts compiling while the module streams in; called once at start.
export function startEngine(): Promise<EngineCalls> {
  loading ??= createTelvoraEngine({ locateFile: () => wasmUrl }).then((module) => {
    engine = bindEngineCalls(module);
    return engine;
  });
  return loading;
}

function loadedEngine(): EngineCalls {
  if (!engine) throw new Error('The analysis engine is still loading.');
  return engine;
}

export async function analyzeScanPayload(
  payloadText: string,
  typedTarget: string,
): Promise<AnalysisResult> {
  const calls = await startEngine();
  return JSON.parse(calls.analyzePayload(payloadText, typedTarget)) as AnalysisResult;
}

export async function analyzeAgainWithSignal(
  current: AnalysisResult,
  signal: Signal,
): Promise<AnalysisResult> {
  const calls = await startEngine();
  return JSON.parse(
    calls.analyzeAgain(JSON.stringify(current), JSON.stringify(signal)),
  ) as AnalysisResult;
}

export async function compareScans(
  before: AnalysisResult,
  after: AnalysisResult,
): Promise<ScanComparison> {
  const calls = await startEngine();
  return JSON.parse(calls.compare(JSON.stringify(before), JSON.stringify(after))) as ScanComparison;
}

export async function resolveScanTarget(typedName: string): Promise<ScanTarget> {
  const calls = await startEngine();
  return JSON.parse(calls.resolveScanTarget(typedName)) as ScanTarget;
}

export interface ReportRequest {
  scan: AnalysisResult;
  comparison: ScanComparison | null;
  locale: string;
  generatedAt: string;
  remediationSessions: unknown[];
}

export interface BuiltReport {
  html: string;
  fileName: string;
  pdfFileName: string;
}

export async function buildReport(request: ReportRequest): Promise<BuiltReport> {
  const calls = await startEngine();
  return JSON.parse(calls.buildReport(JSON.stringify(request))) as BuiltReport;
}

// Synchronous once the engine is loaded: views call these while rendering.
export function isScanUsable(result: AnalysisResult): boolean {
  const runtime = result.runtime === undefined ? '' : JSON.stringify(result.runtime);
  return loadedEngine().isScanUsable(runtime);
}

export function diagnosisDisplayText(diagnosis: Diagnosis, language: string): DiagnosisDisplayText {
  return JSON.parse(
    loadedEngine().diagnosisTexts(JSON.stringify(diagnosis), language),
  ) as DiagnosisDisplayText;
}

export function problemDisplayText(problem: Problem, language: string): ProblemDisplayText {
  return JSON.parse(
    loadedEngine().problemTexts(JSON.stringify(problem), language),
  ) as ProblemDisplayText;
}

// The causal sentences, related findings and analysis limits of a problem, in a language.
export function problemExplanationText(problem: Problem, language: string): ProblemExplanationText {
  return JSON.parse(
    loadedEngine().problemExplanation(JSON.stringify(problem), language),
  ) as ProblemExplanationText;
}

// The event-log rules' classification of System log events (objects with providerName, id,
// timeCreated and message), one per event in the same order.
export function classifySystemEvents(events: readonly object[]): EventClassification[] {
  return JSON.parse(loadedEngine().classifyEvents(JSON.stringify(events))) as EventClassification[];
}

export interface ScoreHeldBy {
  score: number;
  diagnosisId: string;
  title: string;
}

// The live serious finding that holds the score below the healthy band, when one does; only
// the members the engine reads are sent, not the whole result.
export function scoreHeldBy(result: AnalysisResult, language: string): ScoreHeldBy | null {
  const scored = {
    healthScore: result.healthScore,
    finishedAt: result.finishedAt,
    problems: result.problems,
    ungroupedDiagnoses: result.ungroupedDiagnoses,
  };
  return JSON.parse(
    loadedEngine().scoreHeldBy(JSON.stringify(scored), language),
  ) as ScoreHeldBy | null;
}
