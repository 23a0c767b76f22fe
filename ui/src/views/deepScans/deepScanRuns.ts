// Deep scans outlive the card that started them: a technician who leaves the overview during a
// long run and comes back finds it still running (or its failure), and cannot start it twice.
export interface DeepScanRunState {
  running: boolean;
  error: string | null;
}

const idle: DeepScanRunState = { running: false, error: null };
const states = new Map<string, DeepScanRunState>();
const listeners = new Set<() => void>();

export function deepScanRunKey(scanId: string, family: string): string {
  return `${scanId}\u0000${family}`;
}

export function deepScanRunState(key: string): DeepScanRunState {
  return states.get(key) ?? idle;
}

export function subscribeDeepScanRuns(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

function publish(key: string, state: DeepScanRunState): void {
  if (state === idle) states.delete(key);
  else states.set(key, state);
  for (const listener of listeners) listener();
}

function messageOf(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

// Runs the work unless a run of the same key is already under way; a failure is kept as the
// key's message until the next start.
export async function startDeepScanRun(key: string, work: () => Promise<void>): Promise<void> {
  if (deepScanRunState(key).running) return;
  publish(key, { running: true, error: null });
  try {
    await work();
    publish(key, idle);
  } catch (failure) {
    publish(key, { running: false, error: messageOf(failure) });
  }
}
