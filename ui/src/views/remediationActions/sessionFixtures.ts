// Small sessions for the derivation tests: a running real run unless told otherwise.
import type { RemediationSession } from '../../remediation/remediationRecords';

export function session(fields: Partial<RemediationSession> = {}): RemediationSession {
  return {
    schemaVersion: '1.0',
    sessionId: 'session-1',
    remediationId: 'componentStore.restoreHealth',
    targetComputerName: 'localhost',
    mode: 'execute',
    status: 'running',
    phase: 'remediating',
    startedAt: '2026-03-05T10:00:00.000Z',
    beforeSnapshot: { capturedAt: '2026-03-05T10:00:00.000Z', metrics: [] },
    comparison: [],
    improvementScore: 0,
    summary: 'Telvora is applying the remediation.',
    ...fields,
  };
}
