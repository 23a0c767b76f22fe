// The page's one run registry, on the real host and the engine's scan comparison.
import { compareScans } from '../engine/telvoraEngine';
import { pageRemediationHost } from './remediationHost';
import { RemediationRunRegistry } from './remediationRunRegistry';
import { runRemediationSession } from './remediationSessionFlow';

export const pageRemediationRuns = new RemediationRunRegistry((run) =>
  runRemediationSession(run, { host: pageRemediationHost, compare: compareScans }),
);
