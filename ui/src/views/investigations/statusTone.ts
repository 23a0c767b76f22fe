// The colour family of a status badge; its word is the dictionary's `state.{tone}`.
export type StatusTone = 'critical' | 'warning' | 'unknown' | 'healthy';

export function statusTone(status: unknown): StatusTone {
  if (status === 'critical' || status === 'warning' || status === 'unknown') return status;
  return 'healthy';
}
