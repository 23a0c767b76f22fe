// "Endpoint modules": one line per signal source, in the order the scan collected them.
import type { Diagnosis, Signal } from '../../model/analysisRecords';
import { tallySources } from './sourceTally';

export type ModuleState = 'Critical' | 'Warning' | 'Unknown' | 'Healthy';

export interface ModuleSummary {
  source: string;
  critical: number;
  warning: number;
  unknown: number;
  total: number;
  state: ModuleState;
}

export const endpointModuleLimit = 8;

// Every source; `diagnoses` null weighs the signals alone, as the technical data shows them.
export function moduleSummary(
  signals: readonly Signal[],
  diagnoses: readonly Diagnosis[] | null,
): ModuleSummary[] {
  return tallySources(signals, diagnoses).map((tally) => {
    let state: ModuleState = 'Healthy';
    if (tally.critical > 0 && !tally.downgraded) state = 'Critical';
    else if (tally.warning > 0 || tally.downgraded) state = 'Warning';
    else if (tally.unknown > 0) state = 'Unknown';
    return {
      source: tally.source,
      critical: tally.critical,
      warning: tally.warning,
      unknown: tally.unknown,
      total: tally.total,
      state,
    };
  });
}

// The aside shows the first sources collected, not the worst.
export function endpointModules(
  signals: readonly Signal[],
  diagnoses: readonly Diagnosis[],
): ModuleSummary[] {
  return moduleSummary(signals, diagnoses).slice(0, endpointModuleLimit);
}
