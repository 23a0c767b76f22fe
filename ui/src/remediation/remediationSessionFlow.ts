// One guided repair from request to final record: validation of the request, the host job, the
// parsed result and its metrics, then for a real run a validation scan compared with the scan
// the repair started from. Every change is published as a copy; failures end the session as
// "failed" instead of raising.
import type { AnalysisResult, RemediationPlan, ScanComparison } from '../model/analysisRecords';
import type { RemediationHost } from './remediationHost';
import type {
  RemediationJobStatus,
  RemediationRequest,
  RemediationResult,
  RemediationSession,
} from './remediationRecords';
import { parseRemediationResult } from './parseRemediationResult';
import { runRemediationJob } from './runRemediationJob';
import { newSessionId } from './sessionId';
import {
  afterSnapshotOf,
  beforeSnapshotOf,
  compareMetrics,
  metricScore,
  sessionStatusOf,
  sessionSummaryOf,
} from './sessionOutcome';
import { validateRemediationRequest } from './validateRemediationRequest';

export interface RemediationRun {
  plan: RemediationPlan;
  request: RemediationRequest;
  beforeScan?: AnalysisResult;
  runPostRemediationScan?: () => Promise<AnalysisResult>;
  onSessionChanged?: (session: RemediationSession) => void;
}

export interface SessionFlowServices {
  host: RemediationHost;
  compare: (before: AnalysisResult, after: AnalysisResult) => Promise<ScanComparison>;
}

function messageOf(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

function isoAt(ms: number): string {
  return new Date(ms).toISOString();
}

function msOf(iso: string): number | undefined {
  const ms = Date.parse(iso);
  return Number.isNaN(ms) ? undefined : ms;
}

function progressFromStatus(status: RemediationJobStatus): RemediationSession['progress'] {
  const progress: NonNullable<RemediationSession['progress']> = {
    phase: status.phase ?? 'remediating',
    message: status.message,
  };
  if (status.percent !== null && status.percent !== undefined) progress.percent = status.percent;
  if (status.stepIndex !== null && status.stepIndex !== undefined)
    progress.stepIndex = status.stepIndex;
  if (status.stepTotal !== null && status.stepTotal !== undefined)
    progress.stepTotal = status.stepTotal;
  if (typeof status.startedAtMs === 'number') progress.startedAtMs = status.startedAtMs;
  if (status.lastActivityAtMs !== null && status.lastActivityAtMs !== undefined)
    progress.lastActivityAtMs = status.lastActivityAtMs;
  return progress;
}

export async function runRemediationSession(
  run: RemediationRun,
  services: SessionFlowServices,
): Promise<RemediationSession> {
  const { request, host } = { request: run.request, host: services.host };
  const publish = (session: RemediationSession) => {
    const copy = { ...session };
    run.onSessionChanged?.(copy);
    return copy;
  };
  const createdAt = isoAt(host.now());
  const created: RemediationSession = {
    schemaVersion: '1.0',
    sessionId: newSessionId(),
    remediationId: request.remediationId,
    targetComputerName: request.target.computerName || 'localhost',
    mode: request.mode,
    status: 'created',
    phase: 'created',
    startedAt: createdAt,
    beforeSnapshot: { capturedAt: createdAt, metrics: [] },
    comparison: [],
    improvementScore: 0,
    summary: 'Remediation session created.',
  };
  const running: RemediationSession = {
    ...created,
    status: 'running',
    phase: 'remediating',
    summary:
      request.mode === 'dry_run'
        ? 'Telvora is previewing the remediation.'
        : 'Telvora is applying the remediation.',
  };
  if (run.beforeScan) running.beforeScan = run.beforeScan;
  publish(running);

  let finished: RemediationSession;
  let dryRun: boolean;
  try {
    validateRemediationRequest(run.plan, request);
    const text = await runRemediationJob(host, request, (status) => {
      publish({
        ...running,
        status: 'running',
        phase: 'remediating',
        summary: status.message,
        progress: progressFromStatus(status),
      });
    });
    const result: RemediationResult = parseRemediationResult(text, request.remediationId);
    const status = sessionStatusOf(result);
    dryRun = result.mode === 'dry_run';
    const before = beforeSnapshotOf(result);
    const after = afterSnapshotOf(result);
    const comparison = compareMetrics(before, after);
    const startedAtMs = msOf(result.startedAt);
    const finishedAtMs = msOf(result.finishedAt);
    finished = {
      ...running,
      status,
      phase: dryRun ? 'completed' : status === 'failed' ? 'failed' : 'validating',
      startedAt: result.startedAt,
      finishedAt: result.finishedAt,
      beforeSnapshot: before,
      afterSnapshot: after,
      execution: result,
      validation: result.validation,
      comparison,
      improvementScore: dryRun ? 0 : metricScore(result.validation.passed === true, comparison),
      summary: sessionSummaryOf(result),
      progress: dryRun
        ? {
            phase: 'completed',
            message: 'Preview completed',
            percent: 100,
            stepIndex: 1,
            stepTotal: 1,
          }
        : {
            phase: 'technical_validation',
            message: 'Technical validation completed',
            percent: 88,
            stepIndex: 3,
            stepTotal: 5,
          },
    };
    if (startedAtMs !== undefined && finished.progress) finished.progress.startedAtMs = startedAtMs;
    if (finishedAtMs !== undefined && finished.progress)
      finished.progress.lastActivityAtMs = finishedAtMs;
  } catch (error) {
    return publish({
      ...running,
      status: 'failed',
      phase: 'failed',
      finishedAt: isoAt(host.now()),
      summary: messageOf(error),
    });
  }

  if (dryRun || finished.status === 'failed' || !run.beforeScan || !run.runPostRemediationScan) {
    return publish({ ...finished, phase: finished.status === 'failed' ? 'failed' : 'completed' });
  }

  const now = host.now();
  publish({
    ...finished,
    status: 'running',
    phase: 'validating',
    summary: 'The remediation completed. Telvora is now running a validation scan.',
    progress: {
      phase: 'rescan',
      message: 'Running the post-remediation Telvora scan',
      percent: 92,
      stepIndex: 4,
      stepTotal: 5,
      startedAtMs: finished.progress?.startedAtMs ?? now,
      lastActivityAtMs: now,
    },
  });

  try {
    const afterScan = await run.runPostRemediationScan();
    const scanComparison = await services.compare(run.beforeScan, afterScan);
    const validated = finished.validation?.passed === true;
    const suffix =
      scanComparison.outcome === 'regressed' && validated
        ? ` The remediation was technically validated. The post-fix scan also detected unrelated endpoint changes: ${scanComparison.summary ?? ''}`
        : ` ${scanComparison.summary ?? ''}`;
    return publish({
      ...finished,
      phase: 'completed',
      afterScan,
      scanComparison,
      progress: {
        ...finished.progress,
        phase: 'completed',
        message: 'Before / after comparison completed',
        percent: 100,
        stepIndex: 5,
        stepTotal: 5,
      },
      improvementScore: validated
        ? Math.max(0, scanComparison.healthScoreDelta)
        : finished.improvementScore,
      summary: finished.summary + suffix,
    });
  } catch (error) {
    return publish({
      ...finished,
      phase: 'completed',
      rescanError: messageOf(error),
      summary: `${finished.summary} The correction ran, but the post-fix scan could not be completed.`,
    });
  }
}
