// Reading the fields of an inventory document as the collector printed them: a field of the
// wrong type counts as absent, so nothing odd reaches the screen.
export type DocumentEntry = Readonly<Record<string, unknown>>;

export function isDocumentEntry(value: unknown): value is DocumentEntry {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

// Trimmed text, or null when the field is empty or not text.
export function trimmedTextOrNull(value: unknown): string | null {
  if (typeof value !== 'string') return null;
  const trimmed = value.trim();
  return trimmed === '' ? null : trimmed;
}

export function textOrEmpty(value: unknown): string {
  return typeof value === 'string' ? value : '';
}

// A finite number, else the fallback (JSON can spell infinity as 1e999).
export function numberOr(value: unknown, fallback: number): number {
  return typeof value === 'number' && Number.isFinite(value) ? value : fallback;
}

// The text entries of a list; anything else in it is dropped.
export function textsOf(value: unknown): string[] {
  return Array.isArray(value)
    ? value.filter((entry): entry is string => typeof entry === 'string')
    : [];
}

export const dash = '—';

export function orDash(value: string | null | undefined): string {
  return value === null || value === undefined || value.trim() === '' ? dash : value;
}
