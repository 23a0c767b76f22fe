// Whether the team store is out, as the page last learnt it from the store status or from a
// store command's failure. One state for the whole page: every view that reads the store shows
// the same banner, and reads again when the store is back.
import type { StoreStatus } from './storeStatus';
import { teamStoreOutageReason } from './teamStoreError';

export interface TeamStoreOutage {
  // The database client's reason while the team store is out; null while it answers.
  reason: string | null;
  // Counts the returns of the store: views read their data again when it changes.
  comebacks: number;
}

export function afterStoreStatus(current: TeamStoreOutage, status: StoreStatus): TeamStoreOutage {
  if (status.team && !status.available) return outageFor(current, status.reason);
  if (current.reason === null) return current;
  return { reason: null, comebacks: current.comebacks + 1 };
}

export function afterCommandFailure(current: TeamStoreOutage, message: string): TeamStoreOutage {
  const reason = teamStoreOutageReason(message);
  return reason === null ? current : outageFor(current, reason);
}

function outageFor(current: TeamStoreOutage, reason: string): TeamStoreOutage {
  return current.reason === reason ? current : { reason, comebacks: current.comebacks };
}

let outage: TeamStoreOutage = { reason: null, comebacks: 0 };
const listeners = new Set<() => void>();

function become(next: TeamStoreOutage): void {
  if (next === outage) return;
  outage = next;
  for (const listener of listeners) listener();
}

export function currentTeamStoreOutage(): TeamStoreOutage {
  return outage;
}

export function subscribeTeamStoreOutage(listener: () => void): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

export function noticeStoreStatus(status: StoreStatus): void {
  become(afterStoreStatus(outage, status));
}

export function noticeCommandFailure(message: string): void {
  become(afterCommandFailure(outage, message));
}
