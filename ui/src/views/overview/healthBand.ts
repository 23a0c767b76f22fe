export type HealthBand = 'healthy' | 'needsAttention' | 'critical' | 'unavailable';

export function healthBand(score: number, usable: boolean): HealthBand {
  if (!usable) return 'unavailable';
  if (score >= 90) return 'healthy';
  if (score >= 75) return 'needsAttention';
  return 'critical';
}
