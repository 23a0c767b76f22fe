// Which signals and diagnoses of a scan belong to a health-signal area, and the area's state.
import type { Diagnosis, Signal } from '../../model/analysisRecords';

export type HealthArea = 'performance' | 'storage' | 'security' | 'devices' | 'network';
export type AreaState = 'critical' | 'warning' | 'unknown' | 'healthy';

export const healthAreas: readonly HealthArea[] = [
  'performance',
  'storage',
  'security',
  'devices',
  'network',
];

// Performance gathers three collectors' signals by id; the others take their whole source.
const performanceSignalIds = new Set([
  'cpu.load.average',
  'memory.physical.usage',
  'performance.bootLogon',
]);

const diagnosisPrefixes: Record<HealthArea, readonly string[]> = {
  performance: ['diagnosis.performance.', 'diagnosis.resourcePressure.'],
  storage: ['diagnosis.storage.'],
  security: ['diagnosis.security.'],
  devices: ['diagnosis.devices.'],
  network: ['diagnosis.network.'],
};

export function isHealthArea(section: string): section is HealthArea {
  return (healthAreas as readonly string[]).includes(section);
}

export function areaSignals(signals: readonly Signal[], area: HealthArea): Signal[] {
  if (area === 'performance') return signals.filter((s) => performanceSignalIds.has(s.id));
  return signals.filter((signal) => signal.source === area);
}

export function areaDiagnoses(diagnoses: readonly Diagnosis[], area: HealthArea): Diagnosis[] {
  const prefixes = diagnosisPrefixes[area];
  return diagnoses.filter(
    (diagnosis) =>
      diagnosis.category === area ||
      (typeof diagnosis.id === 'string' &&
        prefixes.some((prefix) => diagnosis.id.startsWith(prefix))),
  );
}

// An area without any signal is unknown rather than healthy: nothing vouches for it.
export function areaState(signals: readonly Signal[]): AreaState {
  if (signals.length === 0) return 'unknown';
  const statuses = new Set(signals.map((signal) => signal.status));
  if (statuses.has('critical')) return 'critical';
  if (statuses.has('warning')) return 'warning';
  if (statuses.has('unknown')) return 'unknown';
  return 'healthy';
}

// The badge of one status: "ok" reads as healthy, any word outside the vocabulary as unknown.
export function badgeState(status: unknown): AreaState {
  if (status === 'ok' || status === 'healthy') return 'healthy';
  if (status === 'warning' || status === 'critical') return status;
  return 'unknown';
}
