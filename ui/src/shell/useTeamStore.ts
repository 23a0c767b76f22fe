// The team store's state for a view that reads the store: asked once when the view opens, and
// again every few seconds while the store is out, until it is back. A view reads its data
// again when `comebacks` changes.
import { useEffect, useSyncExternalStore } from 'react';
import { getStoreStatus } from '../host/storeStatus';
import {
  currentTeamStoreOutage,
  noticeStoreStatus,
  subscribeTeamStoreOutage,
  type TeamStoreOutage,
} from '../host/teamStoreOutage';

const recheckMs = 3_000;

async function askStoreStatus(): Promise<void> {
  const status = await getStoreStatus();
  if (status) noticeStoreStatus(status);
}

export function useTeamStore(): TeamStoreOutage {
  const outage = useSyncExternalStore(subscribeTeamStoreOutage, currentTeamStoreOutage);
  const out = outage.reason !== null;

  useEffect(() => {
    void askStoreStatus();
  }, []);

  useEffect(() => {
    if (!out) return;
    let stopped = false;
    let timer: ReturnType<typeof setTimeout> | undefined;
    // One question at a time: a host slow to answer is not asked again before it has.
    const askLater = () => {
      timer = setTimeout(() => {
        void askStoreStatus().then(() => {
          if (!stopped) askLater();
        });
      }, recheckMs);
    };
    askLater();
    return () => {
      stopped = true;
      clearTimeout(timer);
    };
  }, [out]);

  return outage;
}
