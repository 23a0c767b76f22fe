// A typed-by-convention wrapper around the WebAssembly engine: JSON text in, JSON text out;
// a failure throws an Error whose message is the engine's own text.
import createTelvoraEngine from './telvora-engine.mjs';

// The module's Node branch expects CommonJS globals; give them to it when running in Node.
async function provideNodeGlobals() {
  if (typeof process !== 'object' || !process.versions?.node || typeof require === 'function') return;
  const { createRequire } = await import('node:module');
  const { dirname } = await import('node:path');
  const { fileURLToPath } = await import('node:url');
  globalThis.require = createRequire(import.meta.url);
  globalThis.__dirname = dirname(fileURLToPath(import.meta.url));
}

export async function loadTelvoraEngine() {
  await provideNodeGlobals();
  const module = await createTelvoraEngine();

  const withText = (texts, call) => {
    const pointers = texts.map((text) => {
      if (text === undefined || text === null) return 0;
      const size = module.lengthBytesUTF8(text) + 1;
      const pointer = module._malloc(size);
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
      pointers.forEach((pointer) => pointer && module._free(pointer));
    }
  };

  return {
    analyzePayload: (payloadText, typedTarget = '', nowIso) =>
      withText([payloadText, typedTarget, nowIso], module._telvora_analyze_payload),
    analyzeAgain: (resultJson, signalJson, nowIso) =>
      withText([resultJson, signalJson, nowIso], module._telvora_analyze_again),
    compare: (previousResultJson, currentResultJson) =>
      withText([previousResultJson, currentResultJson], module._telvora_compare),
    diagnosisTexts: (diagnosisJson, language) =>
      withText([diagnosisJson, language], module._telvora_diagnosis_texts),
    problemTexts: (problemJson, language) =>
      withText([problemJson, language], module._telvora_problem_texts),
    buildReport: (requestJson) => withText([requestJson], module._telvora_build_report),
    problemExplanation: (problemJson, language) =>
      withText([problemJson, language], module._telvora_problem_explanation),
    classifyEvents: (eventsJson) => withText([eventsJson], module._telvora_classify_events),
  };
}
