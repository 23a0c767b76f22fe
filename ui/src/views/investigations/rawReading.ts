// Raw data arrives exactly as the collector wrote it: these readers take what they expect and
// answer null (or an empty record or list) for anything else, so a view never shows "undefined".
import type { Signal } from '../../model/analysisRecords';

export type RawRecord = Readonly<Record<string, unknown>>;

const emptyRecord: RawRecord = Object.freeze({});

export function isRawRecord(value: unknown): value is RawRecord {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

export function recordOf(value: unknown): RawRecord {
  return isRawRecord(value) ? value : emptyRecord;
}

// The objects of a list; a single object stands for a one-element list.
export function recordsOf(value: unknown): RawRecord[] {
  if (Array.isArray(value)) return value.filter(isRawRecord);
  return isRawRecord(value) ? [value] : [];
}

// Text as written, or a number as text; blank text counts as missing.
export function textOf(value: unknown): string | null {
  if (typeof value === 'number') return Number.isFinite(value) ? String(value) : null;
  if (typeof value !== 'string' || value.trim() === '') return null;
  return value;
}

export function numberOf(value: unknown): number | null {
  return typeof value === 'number' && Number.isFinite(value) ? value : null;
}

export function booleanOf(value: unknown): boolean | null {
  return typeof value === 'boolean' ? value : null;
}

export function firstSignal(signals: readonly Signal[], id: string): Signal | undefined {
  return signals.find((signal) => signal.id === id);
}

export const missingValue = '—';

export function shownValue(text: string | null): string {
  return text === null ? missingValue : text;
}
