// The classified, ranked events of a scan, worked out once per scan: searching, opening an event
// or switching language never asks the engine again.
import { classifySystemEvents } from '../../engine/telvoraEngine';
import type { AnalysisResult } from '../../model/analysisRecords';
import { classifiedEvents, rankEvents, systemEventEntries, type SystemEvent } from './systemEvents';

const rankedByScan = new WeakMap<AnalysisResult, readonly SystemEvent[]>();

export function rankedEventsOf(scan: AnalysisResult): readonly SystemEvent[] {
  let ranked = rankedByScan.get(scan);
  if (!ranked) {
    const entries = systemEventEntries(scan.signals);
    const classifications = entries.length > 0 ? classifySystemEvents(entries) : [];
    ranked = rankEvents(classifiedEvents(entries, classifications));
    rankedByScan.set(scan, ranked);
  }
  return ranked;
}
