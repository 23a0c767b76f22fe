// A new session's id: a random UUID where the platform has one.
export function newSessionId(): string {
  if (typeof crypto !== 'undefined' && typeof crypto.randomUUID === 'function') {
    return crypto.randomUUID();
  }
  return `remediation-session-${Date.now()}-${Math.random().toString(16).slice(2)}`;
}
