// A confidence (0–100, possibly with decimals) as a whole percent; halves go up.
export function confidencePercent(confidence: unknown): string {
  if (typeof confidence !== 'number' || !Number.isFinite(confidence)) return '—';
  return `${Math.floor(Math.min(100, Math.max(0, confidence)) + 0.5)}%`;
}
