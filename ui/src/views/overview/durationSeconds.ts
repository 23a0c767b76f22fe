// A duration in seconds with one decimal, halves rounded up; "—" when there is none to show.
export function durationSeconds(durationMs: number): string {
  if (!Number.isFinite(durationMs) || durationMs < 0) return '—';
  return (Math.floor(durationMs / 100 + 0.5) / 10).toFixed(1);
}
