// The update cache size as "{n} MB" with one decimal, the same in both languages.
const oneDecimal = new Intl.NumberFormat('en-US', {
  minimumFractionDigits: 1,
  maximumFractionDigits: 1,
  useGrouping: false,
});

export function cacheSizeText(megabytes: number | null): string {
  return megabytes === null ? '—' : `${oneDecimal.format(megabytes)} MB`;
}
