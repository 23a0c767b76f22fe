export type HealthBand = 'healthy' | 'needsAttention' | 'degraded' | 'critical' | 'unavailable';
export type HealthTone = 'healthy' | 'warning' | 'critical' | 'unknown';

// A scan in which no collector completed has no band, whatever its numeric score: the score
// would only say that nothing was found.
export function healthBand(score: number, usable: boolean): HealthBand {
  if (!usable || !Number.isFinite(score)) return 'unavailable';
  if (score >= 90) return 'healthy';
  if (score >= 75) return 'needsAttention';
  if (score >= 55) return 'degraded';
  return 'critical';
}

// Degraded and critical share the red: both are below what the report calls acceptable.
export function healthBandTone(band: HealthBand): HealthTone {
  if (band === 'healthy') return 'healthy';
  if (band === 'needsAttention') return 'warning';
  if (band === 'unavailable') return 'unknown';
  return 'critical';
}

// The colour of a score on its own (the after bar of a comparison), where no band word shows.
export function scoreTone(score: number): HealthTone {
  if (score >= 90) return 'healthy';
  if (score >= 75) return 'warning';
  return 'critical';
}
