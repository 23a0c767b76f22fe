// "windowsUpdate", "component_store", "wmi-health" → "Windows Update", "Component Store",
// "Wmi Health". A missing category reads as a dash, never as an empty cell.
export function categoryWords(category: unknown): string {
  if (typeof category !== 'string') return '—';
  const words = category
    .replace(/(\p{Ll})(\p{Lu})/gu, '$1 $2')
    .replace(/[-_]/g, ' ')
    .split(/\s+/)
    .filter((word) => word !== '');
  if (words.length === 0) return '—';
  return words.map((word) => word.charAt(0).toUpperCase() + word.slice(1)).join(' ');
}
