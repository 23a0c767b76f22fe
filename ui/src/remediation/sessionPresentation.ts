// How every view shows a session: one status word, a tone, whether it is over, and what the
// validation scan said about the computer.
import type { RemediationSession } from './remediationRecords';

export type PresentationStatus =
  'preview_ready' | 'running' | 'failed' | 'validation_attention' | 'succeeded';

export type BeforeAfterOutcome = 'improved' | 'stable' | 'endpoint_changed' | 'regressed';

export interface SessionPresentation {
  status: PresentationStatus;
  tone: 'info' | 'danger' | 'warning' | 'success';
  isTerminal: boolean;
  validationConfirmed: boolean;
  hasBeforeAfter: boolean;
  beforeAfterOutcome?: BeforeAfterOutcome;
}

export function beforeAfterOutcomeOf(session: RemediationSession): BeforeAfterOutcome | undefined {
  const comparison = session.scanComparison;
  if (!comparison) return undefined;
  if (session.validation?.passed === true) {
    if (comparison.healthScoreDelta > 0) return 'improved';
    if (comparison.healthScoreDelta === 0) return 'stable';
    return 'endpoint_changed';
  }
  if (comparison.outcome === 'regressed' || comparison.outcome === 'improved') {
    return comparison.outcome;
  }
  return 'stable';
}

export function presentSession(session: RemediationSession): SessionPresentation {
  if (session.status === 'preview_ready') {
    return { ...quiet('preview_ready', 'info'), isTerminal: true };
  }
  if (session.status === 'created' || session.status === 'running') {
    return { ...quiet('running', 'info'), isTerminal: false };
  }
  const hasBeforeAfter = session.scanComparison !== undefined;
  const withOutcome = (status: PresentationStatus, tone: SessionPresentation['tone']) => {
    const presentation: SessionPresentation = {
      status,
      tone,
      isTerminal: true,
      validationConfirmed: status === 'failed' ? false : session.validation?.passed === true,
      hasBeforeAfter,
    };
    const outcome = beforeAfterOutcomeOf(session);
    if (outcome) presentation.beforeAfterOutcome = outcome;
    return presentation;
  };
  if (session.status === 'failed') return withOutcome('failed', 'danger');
  if (
    session.execution?.status === 'validation_indeterminate' ||
    session.status === 'partially_succeeded' ||
    session.rescanError !== undefined
  ) {
    return withOutcome('validation_attention', 'warning');
  }
  return withOutcome('succeeded', 'success');
}

function quiet(status: PresentationStatus, tone: SessionPresentation['tone']) {
  return { status, tone, validationConfirmed: false, hasBeforeAfter: false };
}

// Milliseconds the run took, when known.
export function sessionDurationMs(session: RemediationSession): number | undefined {
  const reported = session.execution?.durationMs;
  if (typeof reported === 'number' && Number.isFinite(reported)) return reported;
  if (!session.finishedAt) return undefined;
  const started = Date.parse(session.startedAt);
  const finished = Date.parse(session.finishedAt);
  if (Number.isNaN(started) || Number.isNaN(finished)) return undefined;
  return Math.max(0, finished - started);
}
