// The page's run of one remediation on one computer, as the run registry sees it; redraws on
// every change for as long as the caller is on screen.
import { useCallback, useSyncExternalStore } from 'react';
import { pageRemediationRuns } from '../../remediation/pageRemediationRuns';
import type { RemediationRunState } from '../../remediation/remediationRunRegistry';

export function useRemediationRunState(
  remediationId: string,
  computerName: string,
): RemediationRunState {
  const subscribe = useCallback(
    (listener: () => void) => pageRemediationRuns.subscribe(remediationId, computerName, listener),
    [remediationId, computerName],
  );
  const read = useCallback(
    () => pageRemediationRuns.readState(remediationId, computerName),
    [remediationId, computerName],
  );
  return useSyncExternalStore(subscribe, read, read);
}
