import type { Problem } from '../model/analysisRecords';

const severityRank: Readonly<Record<string, number>> = { critical: 5, high: 4, medium: 3, low: 2 };

// Most severe first, then the surest; equal problems keep their order.
export function orderProblems(problems: readonly Problem[]): Problem[] {
  return [...problems].sort(
    (a, b) =>
      (severityRank[b.severity] ?? 1) - (severityRank[a.severity] ?? 1) ||
      b.confidence - a.confidence,
  );
}
