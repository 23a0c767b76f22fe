// Reading a signal's raw data as the collector left it: objects where objects are expected,
// lists of records where lists are expected, and nothing else.
import type { Signal } from '../../model/analysisRecords';

export type RawRecord = Readonly<Record<string, unknown>>;

const emptyRecord: RawRecord = Object.freeze({});

function isRecord(value: unknown): value is RawRecord {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

// An object as itself; anything else as an empty object.
export function recordOf(value: unknown): RawRecord {
  return isRecord(value) ? value : emptyRecord;
}

export function rawDataOf(signal: Signal | undefined): RawRecord {
  return recordOf(signal?.rawData);
}

// The object elements of a list; a single object counts as a one-element list.
export function recordsOf(value: unknown): RawRecord[] {
  if (Array.isArray(value)) return value.filter(isRecord);
  return isRecord(value) ? [value] : [];
}

// The first signal with the id, as every reader takes it.
export function signalById(signals: readonly Signal[], id: string): Signal | undefined {
  return signals.find((signal) => signal.id === id);
}
