import { useLanguage } from '../../i18n/LanguageProvider';
import type { TileReading } from './tileReading';

export function InvestigationTiles({ tiles }: { tiles: readonly TileReading[] }) {
  const { text } = useLanguage();
  return (
    <dl className="inv-tiles">
      {tiles.map((tile) => (
        <div
          key={tile.labelKey}
          className={tile.amber ? 'card inv-tile inv-tile-amber' : 'card inv-tile'}
          data-amber={tile.amber ? 'true' : undefined}
        >
          <dt>{text(tile.labelKey)}</dt>
          <dd className="inv-tile-value">{tile.value}</dd>
          {tile.detail !== null && <dd className="inv-tile-detail">{tile.detail}</dd>}
        </div>
      ))}
    </dl>
  );
}
