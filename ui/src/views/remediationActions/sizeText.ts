// A byte count in binary units: whole bytes, KB and MB with one decimal, GB with two.
const kib = 1024;

export function sizeText(bytes: number): string {
  if (bytes < kib) return `${Math.round(bytes)} B`;
  if (bytes < kib ** 2) return `${(bytes / kib).toFixed(1)} KB`;
  if (bytes < kib ** 3) return `${(bytes / kib ** 2).toFixed(1)} MB`;
  return `${(bytes / kib ** 3).toFixed(2)} GB`;
}
