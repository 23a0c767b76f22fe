// A stand-in for the host's four remediation commands and its job events, for the flow's tests:
// a job advances one step per poll and ends with the result document the test gives it.
import type { RemediationHost } from './remediationHost';
import type { RemediationJobStatus } from './remediationRecords';

export interface FakeJobScript {
  // Statuses the job goes through after it starts, one per poll; the last one is repeated.
  statuses: Partial<RemediationJobStatus>[];
  resultText?: string;
}

export class FakeRemediationHost implements RemediationHost {
  readonly calls: { name: string; args: Record<string, unknown> }[] = [];
  activeJobId: string | null = null;
  private polls = 0;
  private listeners = new Set<(payload: unknown) => void>();
  clock = Date.parse('2026-01-05T10:00:00Z');
  // While set, the flow's wait between polls holds here: the test decides when the job moves on.
  gate: Promise<void> | null = null;

  constructor(private readonly script: FakeJobScript) {}

  private status(jobId: string): RemediationJobStatus {
    const step = this.script.statuses[Math.min(this.polls, this.script.statuses.length - 1)] ?? {};
    return {
      jobId,
      remediationId: 'storage.cleanup',
      targetComputerName: 'localhost',
      dryRun: false,
      state: 'running',
      message: 'Working',
      phase: null,
      percent: null,
      stepIndex: null,
      stepTotal: null,
      startedAtMs: this.clock,
      lastActivityAtMs: this.clock,
      finishedAtMs: null,
      error: null,
      ...step,
    };
  }

  emit(payload: unknown): void {
    for (const listener of [...this.listeners]) listener(payload);
  }

  listenerCount(): number {
    return this.listeners.size;
  }

  async invoke<Result>(name: string, args: Record<string, unknown>): Promise<Result> {
    this.calls.push({ name, args });
    await Promise.resolve();
    switch (name) {
      case 'find_active_remediation_job':
        return (this.activeJobId ? this.status(this.activeJobId) : null) as Result;
      case 'start_remediation_job':
        this.activeJobId = 'job-1';
        return 'job-1' as Result;
      case 'get_remediation_job': {
        const status = this.status(String(args.jobId));
        this.polls += 1;
        return status as Result;
      }
      case 'get_remediation_result':
        return (this.script.resultText ?? '') as Result;
      default:
        throw new Error(`Unknown command ${name}.`);
    }
  }

  onEvent(_name: string, listener: (payload: unknown) => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  async wait(ms: number): Promise<void> {
    this.clock += ms;
    await (this.gate ?? Promise.resolve());
  }

  now(): number {
    return this.clock;
  }
}
