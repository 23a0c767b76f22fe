export interface SummaryTile {
  label: string;
  value: number;
  // Drawn in amber: something here deserves a look.
  amber?: boolean;
}

export function SummaryTiles({ tiles }: { tiles: readonly SummaryTile[] }) {
  return (
    <div className="explorer-tiles">
      {tiles.map((tile) => (
        <div
          key={tile.label}
          className={tile.amber ? 'card explorer-tile explorer-tile-amber' : 'card explorer-tile'}
        >
          <span className="card-label">{tile.label}</span>
          <span className="explorer-tile-value">{tile.value}</span>
        </div>
      ))}
    </div>
  );
}
