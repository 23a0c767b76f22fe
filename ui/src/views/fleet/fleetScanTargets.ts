// The computers typed or pasted for a fleet scan, read as a targets file is read: one name a
// line, anything from "#" on a comment, blank lines ignored, each computer once (its name
// compared as the store compares names, the first spelling kept). A list pasted as a single
// line is split at commas and spaces, which no computer name holds; on several lines each line
// stays one name, so that a line the host refuses is refused whole, with the same reason as
// from the file.
import { normalizeComputerName } from '../../scan/computerName';

export const fleetScanLimit = 10_000;
export const parallelRange = { min: 1, max: 32, default: 4 } as const;

export interface FleetScanTargets {
  names: string[];
  duplicates: number;
  // More names than one fleet scan takes: the host refuses the whole list, and says why.
  overLimit: boolean;
}

export function fleetScanTargets(text: string): FleetScanTargets {
  const lines = text
    .split('\n')
    .map((line) => line.split('#', 1)[0]?.trim() ?? '')
    .filter((line) => line !== '');
  const candidates =
    lines.length === 1 ? (lines[0] ?? '').split(/[\s,]+/).filter((name) => name !== '') : lines;
  const names: string[] = [];
  const seen = new Set<string>();
  let duplicates = 0;
  for (const name of candidates) {
    const key = normalizeComputerName(name);
    if (seen.has(key)) {
      duplicates += 1;
    } else {
      seen.add(key);
      names.push(name);
    }
  }
  return { names, duplicates, overLimit: names.length > fleetScanLimit };
}

// The number field as the count sent: empty means the host's default; anything else goes as
// typed, so that the host's own sentence answers a count out of range.
export function parallelCount(field: string): number {
  const count = Number(field.trim());
  return field.trim() === '' || Number.isNaN(count) ? parallelRange.default : count;
}
