import type { StatusTone } from './statusTone';

// A word on the colour of a state: red, amber, slate or emerald.
export function StatusBadge({ tone, label }: { tone: StatusTone; label: string }) {
  return <span className={`inv-badge inv-tone-${tone}`}>{label}</span>;
}
