// Dictionary keys of a service's state and start mode.
import type { ServiceStartMode, ServiceState } from './serviceInventory';

export function serviceStateKey(state: ServiceState): string {
  switch (state) {
    case 'Running':
      return 'servicesExplorer.state.running';
    case 'Stopped':
      return 'servicesExplorer.state.stopped';
    case 'Paused':
      return 'servicesExplorer.state.paused';
    case 'Unknown':
      return 'state.unknown';
  }
}

export function serviceStartModeKey(startMode: ServiceStartMode, delayed: boolean): string {
  switch (startMode) {
    case 'Auto':
      return delayed ? 'servicesExplorer.start.delayedAuto' : 'servicesExplorer.start.auto';
    case 'Manual':
      return 'servicesExplorer.start.manual';
    case 'Disabled':
      return 'servicesExplorer.start.disabled';
    case 'Unknown':
      return 'state.unknown';
  }
}
