// The services-inventory document, normalised, with the counts taken once.
import { numberOr, textsOf, trimmedTextOrNull, type DocumentEntry } from '../documentFields';
import { checkInventoryDocument, type InventoryHead } from '../inventoryDocument';

export type ServiceState = 'Running' | 'Stopped' | 'Paused' | 'Unknown';
export type ServiceStartMode = 'Auto' | 'Manual' | 'Disabled' | 'Unknown';

export interface WindowsService {
  name: string;
  displayName: string;
  state: ServiceState;
  startMode: ServiceStartMode;
  delayedAutoStart: boolean;
  processId: number;
  startName: string | null;
  pathName: string | null;
  serviceType: string | null;
  description: string | null;
  exitCode: number;
  requiredServices: string[];
  dependentServices: string[];
  isTelvoraCritical: boolean;
}

export interface ServiceInventory extends InventoryHead {
  serviceCount: number;
  runningCount: number;
  stoppedCount: number;
  automaticStoppedCount: number;
  disabledCount: number;
  services: WindowsService[];
}

export const invalidServicesMessage = 'Telvora received an invalid services-inventory payload.';

function stateOf(value: unknown): ServiceState {
  return value === 'Running' || value === 'Stopped' || value === 'Paused' ? value : 'Unknown';
}

function startModeOf(value: unknown): ServiceStartMode {
  return value === 'Auto' || value === 'Manual' || value === 'Disabled' ? value : 'Unknown';
}

function serviceOf(entry: DocumentEntry): WindowsService | null {
  if (typeof entry.name !== 'string' || typeof entry.displayName !== 'string') return null;
  return {
    name: entry.name,
    displayName: entry.displayName,
    state: stateOf(entry.state),
    startMode: startModeOf(entry.startMode),
    delayedAutoStart: entry.delayedAutoStart === true,
    processId: numberOr(entry.processId, 0),
    startName: trimmedTextOrNull(entry.startName),
    pathName: trimmedTextOrNull(entry.pathName),
    serviceType: trimmedTextOrNull(entry.serviceType),
    description: trimmedTextOrNull(entry.description),
    exitCode: numberOr(entry.exitCode, 0),
    requiredServices: textsOf(entry.requiredServices),
    dependentServices: textsOf(entry.dependentServices),
    isTelvoraCritical: entry.isTelvoraCritical === true,
  };
}

export function normaliseServiceInventory(document: unknown): ServiceInventory {
  const { head, entries } = checkInventoryDocument(document, 'services', invalidServicesMessage);
  const services = entries
    .map(serviceOf)
    .filter((service): service is WindowsService => service !== null);
  const count = (test: (service: WindowsService) => boolean) => services.filter(test).length;
  return {
    ...head,
    serviceCount: services.length,
    runningCount: count((service) => service.state === 'Running'),
    stoppedCount: count((service) => service.state === 'Stopped'),
    automaticStoppedCount: count(
      (service) => service.startMode === 'Auto' && service.state !== 'Running',
    ),
    disabledCount: count((service) => service.startMode === 'Disabled'),
    services,
  };
}
