import type { ModuleState } from './moduleSummary';

// The dictionary key and colour of a module's state word.
export const moduleStateWords: Readonly<Record<ModuleState, { key: string; tone: string }>> = {
  Critical: { key: 'state.critical', tone: 'critical' },
  Warning: { key: 'state.warning', tone: 'warning' },
  Unknown: { key: 'state.unknown', tone: 'unknown' },
  Healthy: { key: 'state.healthy', tone: 'healthy' },
};
