import type { BadgeTone } from './badgeTone';

export function ToneBadge({ tone, children }: { tone: BadgeTone; children: string }) {
  return <span className={`explorer-badge explorer-badge-${tone}`}>{children}</span>;
}
