// A row of three to five key figures at the top of an operations page.
import type { ReactNode } from 'react';

/** Colour of a tile's value: healthy emerald, warning amber, critical red, accent cyan. */
export type MetricTone = 'default' | 'healthy' | 'warning' | 'critical' | 'accent';

export interface MetricTile {
  /** Stable key of the tile among its row. */
  id: string;
  /** Small label above the value, already in the display language. */
  label: string;
  /** The large value. */
  value: ReactNode;
  /** Value colour; neutral when absent. */
  tone?: MetricTone;
  /** Smaller value text, for long values such as dates. */
  compact?: boolean;
}

export interface MetricTilesProps {
  /** Three, four or five tiles, drawn in that many columns on wide screens. */
  tiles: readonly MetricTile[];
}

export function MetricTiles({ tiles }: MetricTilesProps) {
  return (
    <ul className={`ops-tiles ops-tiles-${Math.min(5, Math.max(3, tiles.length))}`}>
      {tiles.map((tile) => (
        <li key={tile.id} className="ops-tile" data-tile={tile.id}>
          <span className="ops-tile-label">{tile.label}</span>
          <span
            className={[
              'ops-tile-value',
              `ops-text-${tile.tone ?? 'default'}`,
              tile.compact ? 'ops-tile-value-compact' : '',
            ]
              .filter(Boolean)
              .join(' ')}
          >
            {tile.value}
          </span>
        </li>
      ))}
    </ul>
  );
}
