import { describe, expect, it, vi } from 'vitest';
import type { AnalysisResult, RemediationPlan, ScanComparison } from '../model/analysisRecords';
import { FakeRemediationHost, type FakeJobScript } from './fakeRemediationHost';
import type {
  RemediationRequest,
  RemediationResult,
  RemediationSession,
} from './remediationRecords';
import { RemediationRunRegistry } from './remediationRunRegistry';
import { runRemediationSession, type RemediationRun } from './remediationSessionFlow';
import { presentSession, sessionDurationMs } from './sessionPresentation';
import {
  afterSnapshotOf,
  beforeSnapshotOf,
  compareMetrics,
  metricScore,
  sessionStatusOf,
  sessionSummaryOf,
} from './sessionOutcome';

const definition = {
  id: 'storage.cleanup',
  title: 'Clean up',
  description: '',
  availability: 'available',
  risk: 'low',
  estimatedDuration: '5 min',
  requiresAdministrator: false,
  supportsDryRun: true,
  changes: [],
  validationSteps: [],
};

const plan: RemediationPlan = {
  id: 'remediation-plan.storage.cleanup',
  remediationId: 'storage.cleanup',
  availability: 'available',
  diagnosisIds: [],
  problemIds: [],
  definition,
};

const request = (changes: Partial<RemediationRequest> = {}): RemediationRequest => ({
  remediationId: 'storage.cleanup',
  target: { type: 'local', computerName: 'localhost' },
  mode: 'execute',
  confirmed: true,
  ...changes,
});

const result = (changes: Partial<RemediationResult> = {}): RemediationResult => ({
  schemaVersion: '1.0',
  remediationId: 'storage.cleanup',
  executionId: 'exec-1',
  status: 'succeeded',
  mode: 'execute',
  startedAt: '2026-01-05T10:00:00.000Z',
  finishedAt: '2026-01-05T10:02:00.000Z',
  summary: 'Cleanup finished.',
  changedItemCount: 2,
  failedItemCount: 0,
  durationMs: 120000,
  validation: {
    passed: true,
    checks: [
      { id: 'free', label: 'Free space', before: 4, after: 9, passed: true },
      { id: 'cache', label: 'Cache', before: 'big', after: 'big', passed: true },
    ],
  },
  ...changes,
});

const scan = (healthScore: number): AnalysisResult =>
  ({ scanId: `scan-${healthScore}`, healthScore }) as unknown as AnalysisResult;

const comparisonOf = (delta: number, outcome: string): ScanComparison =>
  ({ healthScoreDelta: delta, outcome, summary: `Delta ${delta}.` }) as unknown as ScanComparison;

const completedJob = (resultText: string): FakeJobScript => ({
  statuses: [
    {
      state: 'running',
      message: 'Preparing',
      phase: 'preparing',
      percent: 10,
      stepIndex: 1,
      stepTotal: 2,
    },
    { state: 'completed', message: 'Done', phase: 'completed', percent: 100 },
  ],
  resultText,
});

function runWith(
  host: FakeRemediationHost,
  run: Partial<RemediationRun>,
  delta = 5,
  outcome = 'improved',
) {
  const published: RemediationSession[] = [];
  const compare = vi.fn(async () => comparisonOf(delta, outcome));
  const session = runRemediationSession(
    { plan, request: request(), onSessionChanged: (s) => published.push(s), ...run },
    { host, compare },
  );
  return { session, published, compare };
}

describe('request validation', () => {
  const withPlan = (changes: Partial<RemediationPlan>) => ({ ...plan, ...changes });
  it.each([
    [{ remediationId: '  ' }, plan, 'A remediation identifier is required.'],
    [{ remediationId: 'other' }, plan, 'The remediation request does not match the selected plan.'],
    [{}, withPlan({ availability: 'planned', reasonUnavailable: 'Not yet.' }), 'Not yet.'],
    [
      {},
      withPlan({ definition: undefined }),
      'This remediation is not executable in the current build.',
    ],
    [
      { mode: 'dry_run' as const },
      withPlan({ definition: { ...definition, supportsDryRun: false } }),
      'This remediation does not support dry-run mode.',
    ],
    [{ confirmed: false }, plan, 'Execution requires explicit user confirmation.'],
    [
      { target: { type: 'remote' as const, computerName: 'PC-02' } },
      plan,
      'Remote remediation execution is not enabled yet.',
    ],
    // The first failing test wins: unconfirmed and remote reports the confirmation.
    [
      { confirmed: false, target: { type: 'remote' as const, computerName: 'PC-02' } },
      plan,
      'Execution requires explicit user confirmation.',
    ],
  ])(
    '%o fails with its message and calls no host command',
    async (changes, chosenPlan, message) => {
      const host = new FakeRemediationHost(completedJob(''));
      const { session } = runWith(host, { plan: chosenPlan, request: request(changes) });
      const final = await session;
      expect(final.status).toBe('failed');
      expect(final.phase).toBe('failed');
      expect(final.summary).toBe(message);
      expect(host.calls).toEqual([]);
    },
  );
});

describe('result outcome', () => {
  it.each([
    ['preview_ready', 0, 0, 'preview_ready'],
    ['failed', 0, 3, 'failed'],
    ['validation_failed', 2, 0, 'failed'],
    ['validation_indeterminate', 0, 0, 'partially_succeeded'],
    ['succeeded', 2, 1, 'partially_succeeded'],
    ['succeeded', 0, 1, 'succeeded'],
    ['whatever', 3, 0, 'succeeded'],
  ])('status %s with %i changed and %i failed maps to %s', (status, changed, failed, expected) => {
    expect(
      sessionStatusOf(result({ status, changedItemCount: changed, failedItemCount: failed })),
    ).toBe(expected);
  });

  it.each([
    [result({ mode: 'dry_run' }), 'Cleanup finished. No changes were made.'],
    [result({ failedItemCount: 1 }), 'Cleanup finished. 1 change could not be completed.'],
    [result({ failedItemCount: 3 }), 'Cleanup finished. 3 changes could not be completed.'],
    [result(), 'Cleanup finished.'],
    [
      result({ validation: { passed: false, checks: [] }, failedItemCount: 2 }),
      'Cleanup finished. Validation did not confirm the expected post-fix state.',
    ],
  ])('summary %#', (input, expected) => {
    expect(sessionSummaryOf(input)).toBe(expected);
  });

  it('compares metrics by id and scores improved and unchanged rows', () => {
    const checked = result({
      validation: {
        passed: true,
        checks: [
          { id: 'free', label: 'Free', before: 4, after: 9, passed: true },
          { id: 'same', label: 'Same', before: 'x', after: 'x', passed: true },
          { id: 'worse', label: 'Worse', before: 5, after: 3, passed: false },
          { id: 'gone', label: 'Gone', before: true, passed: true },
          { id: 'new', label: 'New', after: 1, passed: true },
        ],
      },
    });
    const rows = compareMetrics(beforeSnapshotOf(checked), afterSnapshotOf(checked));
    expect(rows).toEqual([
      {
        metricId: 'free',
        label: 'Free',
        before: 4,
        after: 9,
        changed: true,
        improved: true,
        validationPassed: true,
        delta: 5,
      },
      {
        metricId: 'same',
        label: 'Same',
        before: 'x',
        after: 'x',
        changed: false,
        improved: false,
        validationPassed: true,
      },
      {
        metricId: 'worse',
        label: 'Worse',
        before: 5,
        after: 3,
        changed: true,
        improved: false,
        validationPassed: false,
        delta: -2,
      },
      { metricId: 'gone', label: 'Gone', before: true, changed: false, improved: false },
    ]);
    // Kept rows: free (improved), same (unchanged), gone (unchanged): 100/3 + 2×25/3 = 50.
    expect(metricScore(true, rows)).toBe(50);
    expect(metricScore(false, rows)).toBe(0);
    expect(metricScore(true, [])).toBe(50);
    expect(
      metricScore(
        true,
        rows.filter((row) => row.metricId === 'worse'),
      ),
    ).toBe(50);
    expect(metricScore(true, rows.slice(0, 1))).toBe(100);
  });
});

describe('session flow', () => {
  it('runs a real repair, then the validation scan, and keeps the before/after', async () => {
    const host = new FakeRemediationHost(completedJob(JSON.stringify(result())));
    const before = scan(70);
    const after = scan(78);
    const { session, published, compare } = runWith(
      host,
      { beforeScan: before, runPostRemediationScan: async () => after },
      8,
    );
    const final = await session;
    expect(compare).toHaveBeenCalledWith(before, after);
    expect(final).toMatchObject({
      status: 'succeeded',
      phase: 'completed',
      improvementScore: 8,
      summary: 'Cleanup finished. Delta 8.',
      progress: { phase: 'completed', percent: 100, stepIndex: 5, stepTotal: 5 },
    });
    expect(final.afterScan).toBe(after);
    expect(final.comparison.map((row) => row.metricId)).toEqual(['free', 'cache']);
    expect(published.map((s) => [s.status, s.phase, s.progress?.phase])).toEqual([
      ['running', 'remediating', undefined],
      ['running', 'remediating', 'preparing'],
      ['running', 'remediating', 'completed'],
      ['running', 'validating', 'rescan'],
      ['succeeded', 'completed', 'completed'],
    ]);
    expect(host.calls.map((call) => call.name)).toEqual([
      'find_active_remediation_job',
      'start_remediation_job',
      'get_remediation_job',
      'get_remediation_job',
      'get_remediation_result',
    ]);
    expect(host.calls[1]?.args).toEqual({
      remediationId: 'storage.cleanup',
      dryRun: false,
      confirmed: true,
      targetComputerName: 'localhost',
    });
    expect(host.listenerCount()).toBe(0);
    expect(presentSession(final)).toMatchObject({
      status: 'succeeded',
      beforeAfterOutcome: 'improved',
    });
  });

  it('a validated run whose scan lost 3 points presents as succeeded, endpoint changed, score 0', async () => {
    const host = new FakeRemediationHost(completedJob(JSON.stringify(result())));
    const { session } = runWith(
      host,
      { beforeScan: scan(80), runPostRemediationScan: async () => scan(77) },
      -3,
      'regressed',
    );
    const final = await session;
    expect(final.improvementScore).toBe(0);
    expect(final.summary).toBe(
      'Cleanup finished. The remediation was technically validated. The post-fix scan also detected unrelated endpoint changes: Delta -3.',
    );
    expect(presentSession(final)).toEqual({
      status: 'succeeded',
      tone: 'success',
      isTerminal: true,
      validationConfirmed: true,
      hasBeforeAfter: true,
      beforeAfterOutcome: 'endpoint_changed',
    });
  });

  it('a failed validation scan keeps the result and records the error', async () => {
    const host = new FakeRemediationHost(completedJob(JSON.stringify(result())));
    const { session } = runWith(host, {
      beforeScan: scan(70),
      runPostRemediationScan: async () => {
        throw new Error('The scan could not reach the computer.');
      },
    });
    const final = await session;
    expect(final).toMatchObject({
      status: 'succeeded',
      phase: 'completed',
      rescanError: 'The scan could not reach the computer.',
      summary:
        'Cleanup finished. The correction ran, but the post-fix scan could not be completed.',
    });
    expect(presentSession(final).status).toBe('validation_attention');
  });

  it('a validation_failed result ends failed with no validation scan', async () => {
    const host = new FakeRemediationHost(
      completedJob(
        JSON.stringify(
          result({ status: 'validation_failed', validation: { passed: false, checks: [] } }),
        ),
      ),
    );
    const rescan = vi.fn(async () => scan(90));
    const { session } = runWith(host, { beforeScan: scan(70), runPostRemediationScan: rescan });
    const final = await session;
    expect([final.status, final.phase]).toEqual(['failed', 'failed']);
    expect(rescan).not.toHaveBeenCalled();
    expect(presentSession(final)).toMatchObject({
      status: 'failed',
      tone: 'danger',
      hasBeforeAfter: false,
    });
  });

  it('a dry run is never followed by a validation scan and scores 0', async () => {
    const host = new FakeRemediationHost(
      completedJob(JSON.stringify(result({ mode: 'dry_run', status: 'preview_ready' }))),
    );
    const rescan = vi.fn(async () => scan(90));
    const { session } = runWith(host, {
      request: request({ mode: 'dry_run', confirmed: false }),
      beforeScan: scan(70),
      runPostRemediationScan: rescan,
    });
    const final = await session;
    expect(final).toMatchObject({
      status: 'preview_ready',
      phase: 'completed',
      improvementScore: 0,
      summary: 'Cleanup finished. No changes were made.',
      progress: {
        phase: 'completed',
        message: 'Preview completed',
        percent: 100,
        stepIndex: 1,
        stepTotal: 1,
      },
    });
    expect(rescan).not.toHaveBeenCalled();
    expect(host.calls[1]?.args.dryRun).toBe(true);
  });

  it.each([
    [
      JSON.stringify(result({ remediationId: 'other' })),
      'Unable to parse remediation result: Invalid remediation result payload.',
    ],
    ['{not json', /^Unable to parse remediation result: /],
    [
      JSON.stringify(result({ executionId: '' })),
      'Unable to parse remediation result: Invalid remediation result payload.',
    ],
  ])('an unusable result fails the session (%#)', async (text, message) => {
    const host = new FakeRemediationHost(completedJob(text));
    const final = await runWith(host, {}).session;
    expect(final.status).toBe('failed');
    expect(final.summary).toMatch(message);
  });

  it('a failed job fails the session with its error, else its message', async () => {
    for (const [status, expected] of [
      [{ state: 'failed', error: 'Access denied.', message: 'Stopped' }, 'Access denied.'],
      [{ state: 'failed', error: null, message: 'Stopped' }, 'Stopped'],
      [{ state: 'failed', error: null, message: '' }, 'Telvora remediation failed.'],
    ] as const) {
      const host = new FakeRemediationHost({ statuses: [status] });
      const final = await runWith(host, {}).session;
      expect(final.summary).toBe(expected);
      expect(host.calls.map((call) => call.name)).not.toContain('get_remediation_result');
    }
  });

  it('follows a job already running for the computer instead of starting another', async () => {
    const host = new FakeRemediationHost(completedJob(JSON.stringify(result())));
    host.activeJobId = 'job-earlier';
    const final = await runWith(host, {}).session;
    expect(final.status).toBe('succeeded');
    expect(host.calls.map((call) => call.name)).not.toContain('start_remediation_job');
    expect(host.calls.filter((call) => call.name === 'get_remediation_job')[0]?.args).toEqual({
      jobId: 'job-earlier',
    });
  });

  it('takes progress from events of its own job only', async () => {
    const host = new FakeRemediationHost({
      statuses: [{ state: 'running' }, { state: 'completed' }],
      resultText: JSON.stringify(result()),
    });
    let release = () => {};
    host.gate = new Promise((done) => (release = done));
    const published: RemediationSession[] = [];
    const done = runRemediationSession(
      { plan, request: request(), onSessionChanged: (s) => published.push(s) },
      { host, compare: async () => comparisonOf(0, 'unchanged') },
    );
    // Before the job id is known nothing is taken; then only that job's events.
    host.emit({ jobId: 'job-1', message: 'too early', phase: 'x' });
    await vi.waitFor(() => expect(host.calls.length).toBeGreaterThanOrEqual(3));
    host.emit({
      jobId: 'job-1',
      state: 'running',
      message: 'From the event',
      phase: 'repairing',
      percent: 40,
    });
    host.emit({ jobId: 'job-2', state: 'running', message: 'Someone else', phase: 'x' });
    release();
    await done;
    const messages = published.map((s) => s.summary);
    expect(messages).toContain('From the event');
    expect(messages).not.toContain('too early');
    expect(messages).not.toContain('Someone else');
  });
});

describe('run registry', () => {
  it('two starts for "PC-01" and " pc-01 " share one run and one final session', async () => {
    const host = new FakeRemediationHost(completedJob(JSON.stringify(result())));
    const flow = vi.fn((run: RemediationRun) =>
      runRemediationSession(run, { host, compare: async () => comparisonOf(0, 'unchanged') }),
    );
    const registry = new RemediationRunRegistry(flow);
    const seen: boolean[] = [];
    registry.subscribe('storage.cleanup', 'pc-01', () =>
      seen.push(registry.readState('storage.cleanup', 'PC-01').isRunning),
    );
    const first = registry.start({
      plan,
      request: request({ target: { type: 'local', computerName: 'PC-01' } }),
    });
    const second = registry.start({
      plan,
      request: request({
        mode: 'dry_run',
        confirmed: false,
        target: { type: 'local', computerName: ' pc-01 ' },
      }),
    });
    const [a, b] = await Promise.all([first, second]);
    expect(flow).toHaveBeenCalledTimes(1);
    expect(a).toBe(b);
    expect(seen[0]).toBe(true);
    expect(seen.at(-1)).toBe(false);
    expect(registry.readState('storage.cleanup', ' PC-01')).toEqual({
      session: a,
      isRunning: false,
      error: null,
    });
    // A later start is a new run.
    await registry.start({
      plan,
      request: request({ target: { type: 'local', computerName: 'pc-01' } }),
    });
    expect(flow).toHaveBeenCalledTimes(2);
  });

  it('keeps the failure message as the error', async () => {
    const host = new FakeRemediationHost(completedJob(''));
    const registry = new RemediationRunRegistry((run) =>
      runRemediationSession(run, { host, compare: async () => comparisonOf(0, 'unchanged') }),
    );
    await registry.start({
      plan,
      request: request({ target: { type: 'remote', computerName: 'PC-09' } }),
    });
    expect(registry.readState('storage.cleanup', 'pc-09')).toMatchObject({
      isRunning: false,
      error: 'Remote remediation execution is not enabled yet.',
    });
    expect(host.calls).toEqual([]);
  });
});

describe('session duration', () => {
  const base = { startedAt: '2026-01-05T10:00:00Z' } as RemediationSession;
  it.each([
    [{ ...base, execution: result({ durationMs: 4200 }) }, 4200],
    [{ ...base, finishedAt: '2026-01-05T10:00:03Z' }, 3000],
    [{ ...base, finishedAt: '2026-01-05T09:59:00Z' }, 0],
    [{ ...base, finishedAt: 'not a time' }, undefined],
    [base, undefined],
  ])('%#', (session, expected) => {
    expect(sessionDurationMs(session)).toBe(expected);
  });
});
