// Small value texts of a session result: signed changes, check values and the reclaimed space.
import type { CheckValue } from '../../remediation/remediationRecords';
import { sizeText } from './sizeText';

const sizeThreshold = 1_048_576;

// "+3" for a gain, "-2" for a loss, "0" for none.
export function signedNumber(value: number): string {
  return value > 0 ? `+${value}` : String(value);
}

// The improvement figure: rounded and kept within -100 to 100.
export function improvementText(score: unknown): string {
  const value = typeof score === 'number' && Number.isFinite(score) ? score : 0;
  return signedNumber(Math.min(100, Math.max(-100, Math.round(value))));
}

export interface YesNo {
  yes: string;
  no: string;
}

// A before or after value of a check: large numbers as sizes, booleans as words, nothing as "—".
export function metricValueText(value: CheckValue | undefined | null, words: YesNo): string {
  if (value === undefined || value === null) return '—';
  if (typeof value === 'boolean') return value ? words.yes : words.no;
  if (typeof value === 'number') {
    if (!Number.isFinite(value)) return '—';
    return value > sizeThreshold ? sizeText(value) : String(value);
  }
  if (typeof value === 'string') return value.trim() === '' ? '—' : value;
  return '—';
}

export function reclaimedText(bytes: unknown): string {
  return typeof bytes === 'number' && Number.isFinite(bytes) && bytes > 0 ? sizeText(bytes) : '—';
}

export function countText(count: unknown): string {
  return typeof count === 'number' && Number.isFinite(count) ? String(count) : '—';
}
