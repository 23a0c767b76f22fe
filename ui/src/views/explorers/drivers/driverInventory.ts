// The drivers-inventory document, normalised, with the counts taken once.
import { textOrEmpty, textsOf, trimmedTextOrNull, type DocumentEntry } from '../documentFields';
import { checkInventoryDocument, type InventoryHead } from '../inventoryDocument';

export type DriverAssessment =
  'healthy' | 'deviceError' | 'unsignedReview' | 'disabled' | 'unknown';

export interface InstalledDriver {
  id: string;
  deviceName: string;
  deviceId: string;
  deviceClass: string | null;
  classGuid: string | null;
  manufacturer: string | null;
  provider: string | null;
  version: string | null;
  driverDate: string | null;
  infName: string | null;
  driverName: string | null;
  signer: string | null;
  pnpStatus: string | null;
  isSigned: boolean | null;
  hardwareIds: string[];
  configManagerErrorCode: number;
  assessment: DriverAssessment;
}

export interface DriverInventory extends InventoryHead {
  driverCount: number;
  healthyCount: number;
  deviceErrorCount: number;
  unsignedCount: number;
  disabledCount: number;
  drivers: InstalledDriver[];
}

export const invalidDriversMessage = 'Telvora received an invalid drivers-inventory payload.';

// A whole number from 0 up: fractions are cut off, negative values and non-numbers read as 0.
export function errorCodeOf(value: unknown): number {
  if (typeof value !== 'number' || !Number.isFinite(value)) return 0;
  return Math.max(0, Math.trunc(value));
}

function assessmentOf(value: unknown): DriverAssessment {
  return value === 'healthy' ||
    value === 'deviceError' ||
    value === 'unsignedReview' ||
    value === 'disabled'
    ? value
    : 'unknown';
}

function hardwareIdsOf(value: unknown): string[] {
  return textsOf(value)
    .map((id) => id.trim())
    .filter((id) => id !== '');
}

function driverOf(entry: DocumentEntry): InstalledDriver | null {
  if (typeof entry.id !== 'string' || typeof entry.deviceName !== 'string') return null;
  return {
    id: entry.id,
    deviceName: entry.deviceName,
    deviceId: textOrEmpty(entry.deviceId),
    deviceClass: trimmedTextOrNull(entry.deviceClass),
    classGuid: trimmedTextOrNull(entry.classGuid),
    manufacturer: trimmedTextOrNull(entry.manufacturer),
    provider: trimmedTextOrNull(entry.provider),
    version: trimmedTextOrNull(entry.version),
    driverDate: trimmedTextOrNull(entry.driverDate),
    infName: trimmedTextOrNull(entry.infName),
    driverName: trimmedTextOrNull(entry.driverName),
    signer: trimmedTextOrNull(entry.signer),
    pnpStatus: trimmedTextOrNull(entry.pnpStatus),
    isSigned: typeof entry.isSigned === 'boolean' ? entry.isSigned : null,
    hardwareIds: hardwareIdsOf(entry.hardwareIds),
    configManagerErrorCode: errorCodeOf(entry.configManagerErrorCode),
    assessment: assessmentOf(entry.assessment),
  };
}

export function normaliseDriverInventory(document: unknown): DriverInventory {
  const { head, entries } = checkInventoryDocument(document, 'drivers', invalidDriversMessage);
  const drivers = entries
    .map(driverOf)
    .filter((driver): driver is InstalledDriver => driver !== null);
  const count = (assessment: DriverAssessment) =>
    drivers.filter((driver) => driver.assessment === assessment).length;
  return {
    ...head,
    driverCount: drivers.length,
    healthyCount: count('healthy'),
    deviceErrorCount: count('deviceError'),
    unsignedCount: count('unsignedReview'),
    disabledCount: count('disabled'),
    drivers,
  };
}
