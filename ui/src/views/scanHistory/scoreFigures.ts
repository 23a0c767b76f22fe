// How history and reports write a score and its change.

// "87/100", or "—" when there is no score to show.
export function scoreOutOf100(score: number | null | undefined): string {
  return typeof score === 'number' && Number.isFinite(score) ? `${score}/100` : '—';
}

// "+3" for a gain; a loss carries its own minus sign.
export function signedDelta(delta: number): string {
  return delta > 0 ? `+${delta}` : String(delta);
}

export type DeltaTone = 'healthy' | 'critical' | 'default';

// Gains read emerald, losses red, no change neutral.
export function deltaTone(delta: number): DeltaTone {
  if (delta > 0) return 'healthy';
  if (delta < 0) return 'critical';
  return 'default';
}

// A stored count; entries written by earlier versions may lack some.
export function countText(count: unknown): string {
  return typeof count === 'number' && Number.isFinite(count) ? String(count) : '—';
}
