// Confidences are shown as whole percents, halves up; a value that is not a number shows
// nothing rather than "NaN".
export function roundedPercent(value: unknown): number | null {
  if (typeof value !== 'number' || !Number.isFinite(value)) return null;
  return Math.floor(value + 0.5);
}
