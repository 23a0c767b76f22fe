import type { Diagnosis } from '../../model/analysisRecords';

const severityRank: Readonly<Record<string, number>> = { critical: 5, high: 4, medium: 3, low: 2 };

// Most severe first; the sort is stable, so equal severities keep the engine's order (which
// already puts the surest first).
export function technicalDiagnosisOrder(diagnoses: readonly Diagnosis[]): Diagnosis[] {
  return [...diagnoses].sort(
    (a, b) => (severityRank[b.severity] ?? 1) - (severityRank[a.severity] ?? 1),
  );
}
