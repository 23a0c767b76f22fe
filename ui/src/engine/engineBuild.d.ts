declare module '@engine-build/telvora-engine-web.mjs' {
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
    _telvora_free_response(response: number): void;
    UTF8ToString(pointer: number): string;
    stringToUTF8(text: string, pointer: number, size: number): void;
    lengthBytesUTF8(text: string): number;
  }
  const createTelvoraEngine: (options?: {
    locateFile?: (path: string, prefix: string) => string;
  }) => Promise<EngineModule>;
  export default createTelvoraEngine;
}
