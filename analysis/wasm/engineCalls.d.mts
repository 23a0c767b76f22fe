// The WebAssembly module's exports, as both builds of it (page and Node) give them.
export interface EngineModule {
  _malloc(size: number): number;
  _free(pointer: number): void;
  _telvora_analyze_payload(payload: number, typedTarget: number, nowIso: number): number;
  _telvora_analyze_again(result: number, signal: number, nowIso: number): number;
  _telvora_compare(previous: number, current: number): number;
  _telvora_diagnosis_texts(diagnosis: number, language: number): number;
  _telvora_problem_texts(problem: number, language: number): number;
  _telvora_is_scan_usable(runtimeSummary: number): number;
  _telvora_resolve_scan_target(typedName: number): number;
  _telvora_build_report(request: number): number;
  _telvora_problem_explanation(problem: number, language: number): number;
  _telvora_classify_events(events: number): number;
  _telvora_score_held_by(scoredScan: number, language: number): number;
  _telvora_free_response(response: number): void;
  UTF8ToString(pointer: number): string;
  stringToUTF8(text: string, pointer: number, size: number): void;
  lengthBytesUTF8(text: string): number;
}

// Each call takes and gives JSON text (isScanUsable gives a boolean) and throws the engine's
// message as an Error.
export interface EngineCalls {
  analyzePayload(payloadText: string, typedTarget?: string, nowIso?: string): string;
  analyzeAgain(resultJson: string, signalJson: string, nowIso?: string): string;
  compare(previousResultJson: string, currentResultJson: string): string;
  diagnosisTexts(diagnosisJson: string, language: string): string;
  problemTexts(problemJson: string, language: string): string;
  isScanUsable(runtimeSummaryJson: string): boolean;
  resolveScanTarget(typedName: string): string;
  buildReport(requestJson: string): string;
  problemExplanation(problemJson: string, language: string): string;
  classifyEvents(eventsJson: string): string;
  scoreHeldBy(scoredScanJson: string, language: string): string;
}

export function bindEngineCalls(module: EngineModule): EngineCalls;
