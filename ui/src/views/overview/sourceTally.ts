// The signals of a scan counted by source, the common ground of the domain chart, the endpoint
// modules and the technical signal cards.
import type { Diagnosis, Signal } from '../../model/analysisRecords';

export interface SourceTally {
  source: string;
  total: number;
  warning: number;
  critical: number;
  unknown: number;
  // Critical signals that no serious confirmed problem and no fix stands behind: the collector's
  // alarm alone does not make the domain critical.
  downgraded: boolean;
}

const seriousSeverities: ReadonlySet<string> = new Set(['critical', 'high']);

function supportsCritical(diagnosis: Diagnosis): boolean {
  if (diagnosis.status === 'problem' && seriousSeverities.has(diagnosis.severity)) return true;
  return typeof diagnosis.remediationId === 'string' && diagnosis.remediationId !== '';
}

// Sources in order of first appearance. Without diagnoses (the technical view), nothing is
// downgraded: there is nothing to weigh the signals against.
export function tallySources(
  signals: readonly Signal[],
  diagnoses: readonly Diagnosis[] | null,
): SourceTally[] {
  const tallies = new Map<string, SourceTally>();
  const signalIdsBySource = new Map<string, Set<string>>();
  for (const signal of signals) {
    const source = typeof signal.source === 'string' ? signal.source : String(signal.source);
    let tally = tallies.get(source);
    if (!tally) {
      tally = { source, total: 0, warning: 0, critical: 0, unknown: 0, downgraded: false };
      tallies.set(source, tally);
      signalIdsBySource.set(source, new Set());
    }
    tally.total += 1;
    if (signal.status === 'warning') tally.warning += 1;
    else if (signal.status === 'critical') tally.critical += 1;
    else if (signal.status === 'unknown') tally.unknown += 1;
    signalIdsBySource.get(source)?.add(signal.id);
  }
  if (diagnoses) {
    for (const tally of tallies.values()) {
      if (tally.critical === 0) continue;
      const ids = signalIdsBySource.get(tally.source) ?? new Set<string>();
      const related = diagnoses.filter((diagnosis) =>
        (Array.isArray(diagnosis.relatedSignalIds) ? diagnosis.relatedSignalIds : []).some((id) =>
          ids.has(id),
        ),
      );
      tally.downgraded = !related.some(supportsCritical);
    }
  }
  return [...tallies.values()];
}
