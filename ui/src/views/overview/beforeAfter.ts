// What the before/after card says about a comparison. The card judges by the score alone, so
// problems resolved without a score change read as no material change.
import type { Problem, ScanComparison } from '../../model/analysisRecords';

export type BeforeAfterOutcome = 'improved' | 'unchanged' | 'regressed';

export interface BeforeAfter {
  outcome: BeforeAfterOutcome;
  delta: number;
  deltaText: string;
  beforeWidth: number;
  afterWidth: number;
  resolvedProblems: Problem[];
  newProblems: Problem[];
  showsProblemLists: boolean;
}

function barWidth(score: number): number {
  return Number.isFinite(score) ? Math.min(100, Math.max(0, score)) : 0;
}

export function beforeAfter(comparison: ScanComparison): BeforeAfter {
  const delta = Number.isFinite(comparison.healthScoreDelta)
    ? comparison.healthScoreDelta
    : comparison.currentHealthScore - comparison.previousHealthScore;
  const resolvedProblems = comparison.problems?.resolved ?? [];
  const newProblems = comparison.problems?.added ?? [];
  return {
    outcome: delta > 0 ? 'improved' : delta < 0 ? 'regressed' : 'unchanged',
    delta,
    deltaText: delta > 0 ? `+${delta}` : String(delta),
    beforeWidth: barWidth(comparison.previousHealthScore),
    afterWidth: barWidth(comparison.currentHealthScore),
    resolvedProblems,
    newProblems,
    showsProblemLists: resolvedProblems.length > 0 || newProblems.length > 0,
  };
}
