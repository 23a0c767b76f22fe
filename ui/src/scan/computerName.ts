// One computer, one key: the page's per-computer records all use this form of the name.
export function normalizeComputerName(name: string | null | undefined): string {
  const trimmed = (name ?? '').trim().toLowerCase();
  if (trimmed === '' || trimmed === '.' || trimmed === '127.0.0.1') return 'localhost';
  return trimmed;
}
