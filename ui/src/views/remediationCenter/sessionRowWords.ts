// The summary line of a session in the recent list: its status badge and the health change its
// validation scan measured.
import type { RemediationSession } from '../../remediation/remediationRecords';
import type { SessionPresentation } from '../../remediation/sessionPresentation';

export interface StatusBadge {
  key: string;
  tone: 'healthy' | 'critical' | 'warning' | 'info';
}

const badgeKeys: Record<SessionPresentation['status'], string> = {
  preview_ready: 'operations.previewReady',
  validation_attention: 'operations.validationAttention',
  succeeded: 'operations.success',
  failed: 'operations.failed',
  running: 'operations.running',
};

const badgeTones: Record<SessionPresentation['tone'], StatusBadge['tone']> = {
  danger: 'critical',
  success: 'healthy',
  warning: 'warning',
  info: 'info',
};

export function statusBadge(presentation: SessionPresentation): StatusBadge {
  return { key: badgeKeys[presentation.status], tone: badgeTones[presentation.tone] };
}

// Present only when the session has a before/after comparison with a numeric delta.
export function sessionHealthDelta(session: RemediationSession): number | undefined {
  const delta = session.scanComparison?.healthScoreDelta;
  return typeof delta === 'number' && Number.isFinite(delta) ? delta : undefined;
}
