// Work a view would otherwise do when it first opens, done in idle time once a scan is on
// screen: classifying thousands of events took about 190 ms on the first visit to the event view.
import type { AnalysisResult } from '../model/analysisRecords';
import { rankedEventsOf } from '../views/eventLogs/scanEvents';

export function prepareScanViewsWhenIdle(scan: AnalysisResult): () => void {
  const run = () => {
    try {
      rankedEventsOf(scan);
    } catch {
      // The view reports its own failure when it opens.
    }
  };
  if (typeof window.requestIdleCallback === 'function') {
    const handle = window.requestIdleCallback(run, { timeout: 3000 });
    return () => window.cancelIdleCallback(handle);
  }
  const timer = setTimeout(run, 200);
  return () => clearTimeout(timer);
}
