// The installed-applications document, normalised: every field has one type, and the counts
// the tiles show are taken once.
import { textOrEmpty, trimmedTextOrNull, type DocumentEntry } from '../documentFields';
import { checkInventoryDocument, type InventoryHead } from '../inventoryDocument';

export interface InstalledApplication {
  id: string;
  name: string;
  version: string | null;
  publisher: string | null;
  installDate: string | null;
  userSid: string | null;
  productCode: string | null;
  architecture: 'x64' | 'x86' | 'unknown';
  scope: 'machine' | 'user';
  registryKey: string;
}

export interface ApplicationInventory extends InventoryHead {
  applicationCount: number;
  machineApplicationCount: number;
  userApplicationCount: number;
  applications: InstalledApplication[];
}

export const invalidApplicationsMessage =
  'Telvora received an invalid installed-applications payload.';

function applicationOf(entry: DocumentEntry): InstalledApplication | null {
  if (typeof entry.id !== 'string' || typeof entry.name !== 'string') return null;
  return {
    id: entry.id,
    name: entry.name,
    version: trimmedTextOrNull(entry.version),
    publisher: trimmedTextOrNull(entry.publisher),
    installDate: trimmedTextOrNull(entry.installDate),
    userSid: trimmedTextOrNull(entry.userSid),
    productCode: trimmedTextOrNull(entry.productCode),
    architecture:
      entry.architecture === 'x64' || entry.architecture === 'x86' ? entry.architecture : 'unknown',
    scope: entry.scope === 'user' ? 'user' : 'machine',
    registryKey: textOrEmpty(entry.registryKey),
  };
}

export function normaliseApplicationInventory(document: unknown): ApplicationInventory {
  const { head, entries } = checkInventoryDocument(
    document,
    'applications',
    invalidApplicationsMessage,
  );
  const applications = entries
    .map(applicationOf)
    .filter((application): application is InstalledApplication => application !== null);
  const userApplicationCount = applications.filter((entry) => entry.scope === 'user').length;
  return {
    ...head,
    applicationCount: applications.length,
    machineApplicationCount: applications.length - userApplicationCount,
    userApplicationCount,
    applications,
  };
}
