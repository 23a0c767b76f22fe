// Work a view would otherwise do when it first opens, done in idle time once a scan is on
// screen: classifying thousands of events took about 190 ms on the first visit to the event
// view, and their search texts and the timeline tens of milliseconds more. One step per idle
// period, so that a click between two steps waits for one at most.
import type { Locale } from '../i18n/locales';
import type { AnalysisResult } from '../model/analysisRecords';
import { eventSearchTextsOf } from '../views/eventLogs/eventSearch';
import { rankedEventsOf } from '../views/eventLogs/scanEvents';
import { timelineOf, timelineRowsOf } from '../views/timeline/scanTimeline';

export function prepareScanViewsWhenIdle(scan: AnalysisResult, locale: Locale): () => void {
  const steps = [
    () => rankedEventsOf(scan),
    () => eventSearchTextsOf(rankedEventsOf(scan), locale),
    () => timelineRowsOf(timelineOf(scan), 'all'),
  ];
  let cancel = () => {};
  const next = () => {
    const step = steps.shift();
    if (!step) return;
    try {
      step();
    } catch {
      // The view reports its own failure when it opens.
    }
    schedule();
  };
  const schedule = () => {
    if (typeof window.requestIdleCallback === 'function') {
      const handle = window.requestIdleCallback(next, { timeout: 3000 });
      cancel = () => window.cancelIdleCallback(handle);
    } else {
      const timer = setTimeout(next, 200);
      cancel = () => clearTimeout(timer);
    }
  };
  schedule();
  return () => cancel();
}
