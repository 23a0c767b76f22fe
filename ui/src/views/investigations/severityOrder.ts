// How the investigation views order and label diagnoses by severity.
import type { Diagnosis } from '../../model/analysisRecords';

const severityRanks = new Map<string, number>([
  ['critical', 5],
  ['high', 4],
  ['medium', 3],
  ['low', 2],
]);

export function severityRank(severity: unknown): number {
  return typeof severity === 'string' ? (severityRanks.get(severity) ?? 1) : 1;
}

// Highest first; diagnoses of equal rank keep the scan's order.
export function bySeverityRank(diagnoses: readonly Diagnosis[]): Diagnosis[] {
  return [...diagnoses].sort((a, b) => severityRank(b.severity) - severityRank(a.severity));
}

export function severityChipKey(severity: unknown): string {
  return typeof severity === 'string' && severityRanks.has(severity)
    ? `severity.${severity}`
    : 'severity.info';
}

export function severityChipTone(severity: unknown): string {
  return typeof severity === 'string' && severityRanks.has(severity) ? severity : 'info';
}
