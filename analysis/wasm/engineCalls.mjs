// The engine's C calls as JSON text in, JSON text out, for the page and for Node alike; a
// failure throws an Error whose message is the engine's own text.
export function bindEngineCalls(module) {
  const withText = (texts, call) => {
    const pointers = [];
    try {
      for (const text of texts) {
        if (text === undefined || text === null) {
          pointers.push(0);
          continue;
        }
        const size = module.lengthBytesUTF8(text) + 1;
        const pointer = module._malloc(size);
        if (!pointer) throw new Error('The analysis ran out of memory.');
        pointers.push(pointer);
        module.stringToUTF8(text, pointer, size);
      }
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
    isScanUsable: (runtimeSummaryJson) =>
      withText([runtimeSummaryJson], module._telvora_is_scan_usable) === 'true',
    resolveScanTarget: (typedName) =>
      withText([typedName], module._telvora_resolve_scan_target),
    buildReport: (requestJson) => withText([requestJson], module._telvora_build_report),
    problemExplanation: (problemJson, language) =>
      withText([problemJson, language], module._telvora_problem_explanation),
    classifyEvents: (eventsJson) => withText([eventsJson], module._telvora_classify_events),
    scoreHeldBy: (scoreJson, language) =>
      withText([scoreJson, language], module._telvora_score_held_by),
  };
}
