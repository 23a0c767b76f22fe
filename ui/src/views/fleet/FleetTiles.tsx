// The fleet's figures: its computers, each band, the unavailable ones and those not scanned for
// a week or more. A band with no computer keeps the neutral colour.
import { useLanguage } from '../../i18n/LanguageProvider';
import { MetricTiles, type MetricTone } from '../operationsFrame/MetricTiles';
import type { FleetTileCounts } from './fleetTiles';

const tiles: readonly { id: keyof FleetTileCounts; labelKey: string; tone: MetricTone }[] = [
  { id: 'computers', labelKey: 'fleet.computers', tone: 'default' },
  { id: 'healthy', labelKey: 'health.healthy', tone: 'healthy' },
  { id: 'needsAttention', labelKey: 'health.needsAttention', tone: 'warning' },
  { id: 'degraded', labelKey: 'health.degraded', tone: 'critical' },
  { id: 'critical', labelKey: 'health.critical', tone: 'critical' },
  { id: 'unavailable', labelKey: 'health.unavailable', tone: 'default' },
  { id: 'stale', labelKey: 'fleet.staleTile', tone: 'warning' },
];

export function FleetTiles({ counts }: { counts: FleetTileCounts }) {
  const { text } = useLanguage();
  return (
    <div className="fleet-tiles">
      <MetricTiles
        tiles={tiles.map((tile) => ({
          id: tile.id,
          label: text(tile.labelKey),
          value: counts[tile.id],
          tone: counts[tile.id] === 0 ? 'default' : tile.tone,
        }))}
      />
    </div>
  );
}
