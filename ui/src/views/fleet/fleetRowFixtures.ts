// Fleet rows for the derivations' tests: only what a case is about differs from a plain row.
import type { FleetRow } from '../../host/fleetClient';

export function fleetRow(change: Partial<FleetRow> & Pick<FleetRow, 'computerName'>): FleetRow {
  return {
    targetComputerName: change.computerName.toLowerCase(),
    scanId: `scan-${change.computerName}`,
    finishedAt: '2026-12-16T10:00:00.000Z',
    usable: true,
    healthScore: 90,
    band: 'healthy',
    previousScore: null,
    scoreChange: null,
    scanCount: 1,
    problemCount: 0,
    topProblem: null,
    simulated: false,
    ...change,
  };
}

export function unavailableRow(computerName: string, finishedAt?: string): FleetRow {
  return fleetRow({
    computerName,
    usable: false,
    healthScore: null,
    band: null,
    problemCount: 0,
    ...(finishedAt ? { finishedAt } : {}),
  });
}
