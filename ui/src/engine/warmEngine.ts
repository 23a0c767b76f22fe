// The browser compiles each WebAssembly function on its first call: the first analysis of a
// session took about eight times as long as the next. One analysis of a sample workstation,
// in idle time once the page is up, moves that cost out of the user's first scan; every call the
// overview makes on a new scan is among them.
import {
  analyzeScanPayload,
  classifySystemEvents,
  compareScans,
  diagnosisDisplayText,
  isScanUsable,
  problemDisplayText,
  scoreHeldBy,
} from './telvoraEngine';

let warming = false;

async function warmOnce(): Promise<void> {
  const sample = await import('../../../analysis/fixtures/realistic-workstation.payload.json?raw');
  const result = await analyzeScanPayload(sample.default, 'localhost');
  await compareScans(result, result);
  isScanUsable(result);
  scoreHeldBy(result, 'en');
  for (const problem of result.problems) problemDisplayText(problem, 'en');
  for (const diagnosis of result.diagnoses) diagnosisDisplayText(diagnosis, 'en');
  classifySystemEvents([{ providerName: 'EventLog', id: 6008 }]);
}

export function warmEngineWhenIdle(): void {
  if (warming) return;
  warming = true;
  const run = () => {
    warmOnce().catch(() => undefined);
  };
  if (typeof window.requestIdleCallback === 'function')
    window.requestIdleCallback(run, { timeout: 2000 });
  else setTimeout(run, 200);
}
