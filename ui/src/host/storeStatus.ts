// Which store the host keeps the shared records in, and whether the team store answers. The
// location never carries a password; the page shows only the reason of an outage.
import { invokeHostCommand } from './hostClient';

export type StoreStatus =
  | { team: false }
  | { team: true; location: string; available: true }
  | { team: true; location: string; available: false; reason: string };

// Null when the answer is not a status this page knows how to read.
export function readStoreStatus(value: unknown): StoreStatus | null {
  if (typeof value !== 'object' || value === null || !('team' in value)) return null;
  if (value.team === false) return { team: false };
  if (value.team !== true || !('available' in value)) return null;
  const location = 'location' in value && typeof value.location === 'string' ? value.location : '';
  if (value.available === true) return { team: true, location, available: true };
  if (value.available !== false) return null;
  const reason = 'reason' in value && typeof value.reason === 'string' ? value.reason : '';
  return { team: true, location, available: false, reason };
}

// Null when the host did not answer (an older host has no such command).
export async function getStoreStatus(): Promise<StoreStatus | null> {
  try {
    return readStoreStatus(await invokeHostCommand<unknown>('get_store_status'));
  } catch {
    return null;
  }
}
