// The small state dot beside a sidebar item: the worst state of the signal sources it covers.
import type { AnalysisResult } from '../model/analysisRecords';

export type DotState = 'critical' | 'warning' | 'unknown' | 'healthy';
export type SidebarDotItem =
  | 'windows'
  | 'updates'
  | 'services'
  | 'drivers'
  | 'devices'
  | 'performance'
  | 'storage'
  | 'security'
  | 'network'
  | 'wmi'
  | 'eventLogs'
  | 'servicing';

const rank: Record<DotState, number> = { critical: 4, warning: 3, unknown: 2, healthy: 1 };

export const dotSources: Record<SidebarDotItem, readonly string[]> = {
  windows: ['system', 'componentStore', 'upgrade'],
  updates: ['windowsUpdate'],
  services: ['services'],
  drivers: ['devices'],
  devices: ['devices'],
  performance: ['performance'],
  storage: ['storage'],
  security: ['security'],
  network: ['network'],
  wmi: ['wmi'],
  eventLogs: ['eventLog'],
  servicing: ['componentStore', 'windowsUpdate'],
};

function signalState(status: unknown): DotState {
  if (status === 'critical') return 'critical';
  if (status === 'warning') return 'warning';
  if (status === 'unknown') return 'unknown';
  return 'healthy';
}

function worse(a: DotState | undefined, b: DotState): DotState {
  return a === undefined || rank[b] > rank[a] ? b : a;
}

export function sourceStates(result: AnalysisResult): Map<string, DotState> {
  const states = new Map<string, DotState>();
  for (const signal of result.signals) {
    states.set(signal.source, worse(states.get(signal.source), signalState(signal.status)));
  }
  // Windows Update is judged by its diagnoses, not by its raw signals.
  const updates = result.diagnoses.filter((d) => d.id.startsWith('diagnosis.windowsUpdate.'));
  let updateState: DotState = 'unknown';
  if (updates.length === 0) updateState = 'healthy';
  else if (updates.some((d) => d.severity === 'critical' || d.severity === 'high'))
    updateState = 'critical';
  else if (updates.some((d) => d.severity === 'medium' || d.severity === 'low'))
    updateState = 'warning';
  states.set('windowsUpdate', updateState);
  return states;
}

// Items whose sources are all absent get no dot.
export function sidebarDots(result: AnalysisResult): Partial<Record<SidebarDotItem, DotState>> {
  const states = sourceStates(result);
  const dots: Partial<Record<SidebarDotItem, DotState>> = {};
  for (const [item, sources] of Object.entries(dotSources) as [
    SidebarDotItem,
    readonly string[],
  ][]) {
    let state: DotState | undefined;
    for (const source of sources) {
      const found = states.get(source);
      if (found) state = worse(state, found);
    }
    if (state) dots[item] = state;
  }
  return dots;
}
