// Everything the Windows Update workspace shows, gathered from one scan's signals and diagnoses.
import type { Diagnosis, Signal } from '../../model/analysisRecords';
import {
  booleanOf,
  firstSignal,
  numberOf,
  recordOf,
  recordsOf,
  textOf,
} from '../investigations/rawReading';
import { bySeverityRank } from '../investigations/severityOrder';

export type UpdateOverallStatus = 'critical' | 'warning' | 'unknown' | 'ok';

export interface UpdateServiceEntry {
  serviceName: string;
  displayName: string;
  exists: boolean;
  state: string | null;
  startMode: string | null;
  disabled: boolean;
  status: string;
}

export interface UpdateFailure {
  timeCreated: string | null;
  message: string | null;
  errorCode: string | null;
}

export interface UpdateWorkspaceRecord {
  overallStatus: UpdateOverallStatus;
  updateServiceExists: boolean | null;
  updateServiceRunning: boolean | null;
  updateServiceStatus: string | null;
  updateServiceStartType: string | null;
  pendingReboot: boolean | null;
  lastSuccessfulUpdateDate: string | null;
  daysSinceLastSuccessfulUpdate: number | null;
  softwareDistributionSizeMb: number | null;
  softwareDistributionFileCount: number | null;
  services: UpdateServiceEntry[];
  recentFailures: UpdateFailure[];
  diagnoses: Diagnosis[];
}

const servicePrefix = 'windowsUpdate.service.';
const updateClientProvider = 'Microsoft-Windows-WindowsUpdateClient';
const installationFailureEventId = 20;
const errorCodePattern = /0x[0-9a-f]{8}/i;
const displayNameOrder = new Intl.Collator('en');

function overallStatusOf(diagnoses: readonly Diagnosis[]): UpdateOverallStatus {
  const severities = new Set<unknown>(diagnoses.map((diagnosis) => diagnosis.severity));
  if (severities.has('critical') || severities.has('high')) return 'critical';
  if (severities.has('medium') || severities.has('low')) return 'warning';
  if (diagnoses.some((diagnosis) => diagnosis.status === 'unknown')) return 'unknown';
  return 'ok';
}

function serviceEntry(signal: Signal): UpdateServiceEntry {
  const raw = recordOf(signal.rawData);
  const status = typeof signal.status === 'string' ? signal.status : '';
  const serviceName = textOf(raw.serviceName) ?? signal.id.slice(servicePrefix.length);
  return {
    serviceName,
    displayName: textOf(raw.displayName) ?? textOf(signal.name) ?? serviceName,
    exists: booleanOf(raw.exists) ?? status !== 'critical',
    state: textOf(raw.state),
    startMode: textOf(raw.startMode),
    disabled: booleanOf(raw.disabled) ?? false,
    status,
  };
}

// The whole "0x" and eight hexadecimal digits in capitals, so codes read alike whatever case
// the message used.
export function updateErrorCode(message: string | null): string | null {
  const match = message === null ? null : errorCodePattern.exec(message);
  return match ? match[0].toUpperCase() : null;
}

function isInstallationFailure(event: Readonly<Record<string, unknown>>): boolean {
  const id = typeof event.id === 'string' ? Number(event.id) : event.id;
  return event.providerName === updateClientProvider && id === installationFailureEventId;
}

function timeOf(failure: UpdateFailure): number {
  const time = failure.timeCreated === null ? Number.NaN : Date.parse(failure.timeCreated);
  return Number.isNaN(time) ? Number.NEGATIVE_INFINITY : time;
}

function recentFailuresOf(signals: readonly Signal[]): UpdateFailure[] {
  const events = recordOf(firstSignal(signals, 'eventLog.system.recentCriticalErrors')?.rawData);
  return (
    recordsOf(events.errorEvents)
      .filter(isInstallationFailure)
      .map((event) => {
        const message = textOf(event.message);
        return {
          timeCreated: textOf(event.timeCreated),
          message,
          errorCode: updateErrorCode(message),
        };
      })
      // Newest first; failures without a readable time go last.
      .sort((a, b) => {
        const difference = timeOf(b) - timeOf(a);
        return Number.isNaN(difference) ? 0 : difference;
      })
  );
}

export function updateWorkspaceRecord(
  signals: readonly Signal[],
  diagnoses: readonly Diagnosis[],
): UpdateWorkspaceRecord {
  const updateDiagnoses = diagnoses.filter(
    (diagnosis) =>
      typeof diagnosis.id === 'string' && diagnosis.id.startsWith('diagnosis.windowsUpdate.'),
  );
  const status = recordOf(firstSignal(signals, 'windowsUpdate.status')?.rawData);
  const cache = recordOf(firstSignal(signals, 'windowsUpdate.softwareDistribution')?.rawData);
  const services = signals
    .filter((signal) => typeof signal.id === 'string' && signal.id.startsWith(servicePrefix))
    .map(serviceEntry)
    .sort((a, b) => displayNameOrder.compare(a.displayName, b.displayName));
  return {
    overallStatus: overallStatusOf(updateDiagnoses),
    updateServiceExists: booleanOf(status.updateServiceExists),
    updateServiceRunning: booleanOf(status.updateServiceRunning),
    updateServiceStatus: textOf(status.updateServiceStatus),
    updateServiceStartType: textOf(status.updateServiceStartType),
    pendingReboot: booleanOf(status.pendingReboot),
    lastSuccessfulUpdateDate: textOf(status.lastSuccessfulUpdateDate),
    daysSinceLastSuccessfulUpdate: numberOf(status.daysSinceLastSuccessfulUpdate),
    softwareDistributionSizeMb: numberOf(cache.totalSizeMb),
    softwareDistributionFileCount: numberOf(cache.fileCount),
    services,
    recentFailures: recentFailuresOf(signals),
    diagnoses: bySeverityRank(updateDiagnoses),
  };
}
