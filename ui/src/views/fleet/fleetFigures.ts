// How the fleet writes a computer's health and the age of its scan.
import type { FleetBand } from '../../host/fleetClient';
import { healthTone, type HealthTone } from '../operationsFrame/operationsFigures';

export interface ScoreShown {
  score: string;
  bandKey: string;
  tone: HealthTone | 'unknown';
}

// The score's colour follows the operations pages; the word is the engine's band from the host.
export function scoreShown(
  usable: boolean,
  healthScore: number | null | undefined,
  band: FleetBand | null | undefined,
): ScoreShown {
  if (!usable || typeof healthScore !== 'number' || !Number.isFinite(healthScore)) {
    return { score: '—', bandKey: 'health.unavailable', tone: 'unknown' };
  }
  return {
    score: `${healthScore}/100`,
    bandKey: band ? `health.${band}` : 'health.unavailable',
    tone: healthTone(healthScore),
  };
}
