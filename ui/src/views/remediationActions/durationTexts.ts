// How long a remediation took, in the two places that say it: a session row in the recent list
// (whole seconds, then minutes) and the figures of a session result (milliseconds up to a second).

function known(ms: unknown): ms is number {
  return typeof ms === 'number' && Number.isFinite(ms) && ms >= 0;
}

function oneDecimal(value: number): string {
  return (Math.floor(value * 10 + 0.5) / 10).toFixed(1);
}

// Absent when the duration is unknown: the row then leaves that part out.
export function sessionRowDuration(ms: unknown): string | undefined {
  if (!known(ms)) return undefined;
  if (ms < 60_000) return `${Math.max(1, Math.floor(ms / 1000 + 0.5))} s`;
  return `${oneDecimal(ms / 60_000)} min`;
}

export function executionDuration(ms: unknown): string {
  if (!known(ms)) return '—';
  if (ms < 1000) return `${Math.floor(ms + 0.5)} ms`;
  if (ms < 60_000) return `${oneDecimal(ms / 1000)} s`;
  return `${oneDecimal(ms / 60_000)} min`;
}
