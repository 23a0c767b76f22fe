// Finished sessions kept per computer by the host's store. Saving never fails the caller, and a
// list that cannot be read is empty.
import { invokeHostCommand } from '../host/hostClient';
import type { RemediationSession } from './remediationRecords';

export async function saveRemediationSession(session: RemediationSession): Promise<void> {
  const kept: Partial<RemediationSession> = { ...session };
  delete kept.beforeScan;
  delete kept.afterScan;
  await invokeHostCommand('save_remediation_session', { session: kept }).catch(() => undefined);
}

export async function listRemediationSessions(computerName: string): Promise<RemediationSession[]> {
  try {
    const sessions = await invokeHostCommand<unknown>('list_remediation_sessions', {
      computerName,
    });
    return Array.isArray(sessions) ? (sessions as RemediationSession[]) : [];
  } catch {
    return [];
  }
}
