// The analysis engine, compiled to WebAssembly from the same C++ as the native build. The page
// asks it for everything it computes; nothing here re-implements a rule.
import createTelvoraEngine, { type EngineModule } from '@engine-build/telvora-engine-web.mjs';
import wasmUrl from '@engine-build/telvora-engine-web.wasm?url';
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

let loading: Promise<EngineModule> | null = null;
let engine: EngineModule | null = null;

// Starts compiling while the module streams in; called once at start.
export function startEngine(): Promise<EngineModule> {
  loading ??= createTelvoraEngine({ locateFile: () => wasmUrl }).then((module) => {
    engine = module;
    return module;
  });
  return loading;
}

type EngineCall = (...pointers: number[]) => number;

function callEngine(module: EngineModule, call: EngineCall, texts: (string | undefined)[]): string {
  const pointers = texts.map((text) => {
    if (text === undefined) return 0;
    const size = module.lengthBytesUTF8(text) + 1;
    const pointer = module._malloc(size);
    if (!pointer) throw new Error('The analysis ran out of memory.');
    module.stringToUTF8(text, pointer, size);
    return pointer;
  });
  try {
    const response = call(...pointers);
    if (!response) throw new Error('The analysis ran out of memory.');
    try {
      const text = module.UTF8ToString(response);
      if (text[0] !== '1') throw new Error(text.slice(1));
      return text.slice(1);
    } finally {
      module._telvora_free_response(response);
    }
  } finally {
    for (const pointer of pointers) if (pointer) module._free(pointer);
  }
}

function loadedEngine(): EngineModule {
  if (!engine) throw new Error('The analysis engine is still loading.');
  return engine;
}

export async function analyzeScanPayload(
  payloadText: string,
  typedTarget: string,
): Promise<AnalysisResult> {
  const module = await startEngine();
  return JSON.parse(
    callEngine(module, module._telvora_analyze_payload, [payloadText, typedTarget, undefined]),
  ) as AnalysisResult;
}

export async function analyzeAgainWithSignal(
  current: AnalysisResult,
  signal: Signal,
): Promise<AnalysisResult> {
  const module = await startEngine();
  return JSON.parse(
    callEngine(module, module._telvora_analyze_again, [
      JSON.stringify(current),
      JSON.stringify(signal),
      undefined,
    ]),
  ) as AnalysisResult;
}

export async function compareScans(
  before: AnalysisResult,
  after: AnalysisResult,
): Promise<ScanComparison> {
  const module = await startEngine();
  return JSON.parse(
    callEngine(module, module._telvora_compare, [JSON.stringify(before), JSON.stringify(after)]),
  ) as ScanComparison;
}

export async function resolveScanTarget(typedName: string): Promise<ScanTarget> {
  const module = await startEngine();
  return JSON.parse(
    callEngine(module, module._telvora_resolve_scan_target, [typedName]),
  ) as ScanTarget;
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
  const module = await startEngine();
  return JSON.parse(
    callEngine(module, module._telvora_build_report, [JSON.stringify(request)]),
  ) as BuiltReport;
}

// Synchronous once the engine is loaded: views call these while rendering.
export function isScanUsable(result: AnalysisResult): boolean {
  const module = loadedEngine();
  const runtime = result.runtime === undefined ? '' : JSON.stringify(result.runtime);
  return callEngine(module, module._telvora_is_scan_usable, [runtime]) === 'true';
}

export function diagnosisDisplayText(diagnosis: Diagnosis, language: string): DiagnosisDisplayText {
  const module = loadedEngine();
  return JSON.parse(
    callEngine(module, module._telvora_diagnosis_texts, [JSON.stringify(diagnosis), language]),
  ) as DiagnosisDisplayText;
}

export function problemDisplayText(problem: Problem, language: string): ProblemDisplayText {
  const module = loadedEngine();
  return JSON.parse(
    callEngine(module, module._telvora_problem_texts, [JSON.stringify(problem), language]),
  ) as ProblemDisplayText;
}

// The causal sentences, related findings and analysis limits of a problem, in a language.
export function problemExplanationText(problem: Problem, language: string): ProblemExplanationText {
  const module = loadedEngine();
  return JSON.parse(
    callEngine(module, module._telvora_problem_explanation, [JSON.stringify(problem), language]),
  ) as ProblemExplanationText;
}

// The event-log rules' classification of System log events (objects with providerName, id,
// timeCreated and message), one per event in the same order.
export function classifySystemEvents(events: readonly object[]): EventClassification[] {
  const module = loadedEngine();
  return JSON.parse(
    callEngine(module, module._telvora_classify_events, [JSON.stringify(events)]),
  ) as EventClassification[];
}
