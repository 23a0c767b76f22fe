// "windows-update" → "Windows Update": how a limited collector is named to the user.
export function collectorTitle(collector: unknown): string {
  if (typeof collector !== 'string' || collector.trim() === '') return '—';
  return collector
    .split('-')
    .filter((part) => part !== '')
    .map((part) => part.charAt(0).toUpperCase() + part.slice(1))
    .join(' ');
}
