// The runs in flight, for as long as the page lives: one per computer and remediation, shared by
// every view that shows it, so closing a drawer or a section never loses a run and a second start
// joins the first.
import type { RemediationSession } from './remediationRecords';
import type { RemediationRun } from './remediationSessionFlow';

export interface RemediationRunState {
  session: RemediationSession | null;
  isRunning: boolean;
  error: string | null;
}

interface RegistryEntry {
  state: RemediationRunState;
  listeners: Set<() => void>;
  pending: Promise<RemediationSession> | null;
}

export function remediationRunKey(computerName: string, remediationId: string): string {
  const computer = computerName.trim().toLowerCase() || 'localhost';
  return `${computer}::${remediationId}`;
}

export type SessionFlow = (run: RemediationRun) => Promise<RemediationSession>;

export class RemediationRunRegistry {
  private readonly entries = new Map<string, RegistryEntry>();

  constructor(private readonly flow: SessionFlow) {}

  private entry(remediationId: string, computerName: string): RegistryEntry {
    const key = remediationRunKey(computerName, remediationId);
    let entry = this.entries.get(key);
    if (!entry) {
      entry = {
        state: { session: null, isRunning: false, error: null },
        listeners: new Set(),
        pending: null,
      };
      this.entries.set(key, entry);
    }
    return entry;
  }

  private setState(entry: RegistryEntry, state: RemediationRunState): void {
    entry.state = state;
    for (const listener of [...entry.listeners]) listener();
  }

  readState(remediationId: string, computerName: string): RemediationRunState {
    return this.entry(remediationId, computerName).state;
  }

  subscribe(remediationId: string, computerName: string, listener: () => void): () => void {
    const entry = this.entry(remediationId, computerName);
    entry.listeners.add(listener);
    return () => entry.listeners.delete(listener);
  }

  start(run: RemediationRun): Promise<RemediationSession> {
    const entry = this.entry(run.request.remediationId, run.request.target.computerName);
    if (entry.pending) return entry.pending;
    this.setState(entry, { session: entry.state.session, isRunning: true, error: null });
    const stateOf = (session: RemediationSession, isRunning: boolean): RemediationRunState => ({
      session,
      isRunning,
      error: session.status === 'failed' ? session.summary : null,
    });
    const pending = this.flow({
      ...run,
      onSessionChanged: (session) => {
        this.setState(
          entry,
          stateOf(session, session.status === 'running' || session.status === 'created'),
        );
        run.onSessionChanged?.(session);
      },
    }).then(
      (session) => {
        entry.pending = null;
        this.setState(entry, stateOf(session, false));
        return session;
      },
      (error: unknown) => {
        entry.pending = null;
        const message = error instanceof Error ? error.message : String(error);
        this.setState(entry, { session: entry.state.session, isRunning: false, error: message });
        throw error;
      },
    );
    entry.pending = pending;
    return pending;
  }
}
