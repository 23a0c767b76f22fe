// "Health by domain": one score per signal source, the weakest domains first.
import type { Diagnosis, Signal } from '../../model/analysisRecords';
import { tallySources } from './sourceTally';

export type DomainState = 'critical' | 'warning' | 'unknown' | 'healthy';

export interface DomainHealth {
  source: string;
  total: number;
  warning: number;
  critical: number;
  unknown: number;
  score: number;
  state: DomainState;
}

export const chartedDomainLimit = 8;

// The weakest domains, at most eight; equal scores in the locale's order of source names.
export function domainHealth(
  signals: readonly Signal[],
  diagnoses: readonly Diagnosis[],
  locale: string,
): DomainHealth[] {
  const domains = tallySources(signals, diagnoses).map((tally): DomainHealth => {
    const penalty =
      tally.critical * (tally.downgraded ? 15 : 35) + tally.warning * 15 + tally.unknown * 8;
    let state: DomainState = 'healthy';
    if (tally.critical > 0 && !tally.downgraded) state = 'critical';
    else if (tally.warning > 0 || tally.downgraded) state = 'warning';
    else if (tally.unknown > 0) state = 'unknown';
    return {
      source: tally.source,
      total: tally.total,
      warning: tally.warning,
      critical: tally.critical,
      unknown: tally.unknown,
      score: Math.min(100, Math.max(0, 100 - penalty)),
      state,
    };
  });
  domains.sort((a, b) => a.score - b.score || a.source.localeCompare(b.source, locale));
  return domains.slice(0, chartedDomainLimit);
}
