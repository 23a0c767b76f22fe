// Collected raw data arrives exactly as the collector wrote it, so any field may hold any JSON
// type. These readers accept only the expected type and give null otherwise.
import type { Signal } from '../../model/analysisRecords';

export type RawObject = Readonly<Record<string, unknown>>;

export function rawObject(value: unknown): RawObject | null {
  return typeof value === 'object' && value !== null && !Array.isArray(value)
    ? (value as RawObject)
    : null;
}

// The object entries of a list; anything else in it is skipped.
export function rawObjectList(value: unknown): RawObject[] {
  if (!Array.isArray(value)) return [];
  const objects: RawObject[] = [];
  for (const entry of value) {
    const object = rawObject(entry);
    if (object) objects.push(object);
  }
  return objects;
}

// Text with something other than white space in it.
export function rawText(value: unknown): string | null {
  return typeof value === 'string' && value.trim() !== '' ? value : null;
}

export function rawNumber(value: unknown): number | null {
  return typeof value === 'number' && Number.isFinite(value) ? value : null;
}

// An identifier written as a number or as text (event ids are numbers, but nothing forces it).
export function rawIdText(value: unknown): string | null {
  const number = rawNumber(value);
  if (number !== null) return String(number);
  const text = rawText(value);
  return text === null ? null : text.trim();
}

export function signalRawData(signals: readonly Signal[], id: string): RawObject | null {
  const signal = signals.find((candidate) => candidate.id === id);
  return signal ? rawObject(signal.rawData) : null;
}
