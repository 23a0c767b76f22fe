// The System log events of a scan as the workspace lists them: the collected entries paired with
// the classifier's verdict, in the order of their importance.
import type { EventClassification, Signal } from '../../model/analysisRecords';
import { eventClasses } from './eventClassTexts';
import { rawIdText, rawObjectList, signalRawData, rawText, type RawObject } from './rawFields';

export const eventLogSignalId = 'eventLog.system.recentCriticalErrors';

export interface SystemEvent {
  // Position in the collected list: unique even when two entries are identical.
  key: string;
  providerName: string | null;
  idText: string | null;
  // Text as collected ('' when missing); compared as text, as the collector writes ISO times.
  timeCreated: string;
  message: string;
  classification: EventClassification;
}

// The object entries of errorEvents followed by those of warningEvents.
export function systemEventEntries(signals: readonly Signal[]): RawObject[] {
  const rawData = signalRawData(signals, eventLogSignalId);
  if (!rawData) return [];
  return [...rawObjectList(rawData.errorEvents), ...rawObjectList(rawData.warningEvents)];
}

function messageText(value: unknown): string {
  if (typeof value === 'string') return value;
  return typeof value === 'number' && Number.isFinite(value) ? String(value) : '';
}

// Pairs each entry with the classification at the same position; a missing or unknown class
// reads as context, never as something more alarming.
export function classifiedEvents(
  entries: readonly RawObject[],
  classifications: readonly unknown[],
): SystemEvent[] {
  return entries.map((entry, index) => {
    const classification = classifications[index];
    return {
      key: String(index),
      providerName: rawText(entry.providerName),
      idText: rawIdText(entry.id),
      timeCreated: typeof entry.timeCreated === 'string' ? entry.timeCreated : '',
      message: messageText(entry.message),
      classification:
        typeof classification === 'string' && Object.hasOwn(eventClasses, classification)
          ? (classification as EventClassification)
          : 'other',
    };
  });
}

function compareText(left: string, right: string): number {
  if (left === right) return 0;
  return left < right ? -1 : 1;
}

// Rank of the class first, then the newest first; otherwise the collected order.
export function rankEvents(events: readonly SystemEvent[]): SystemEvent[] {
  return [...events].sort(
    (left, right) =>
      eventClasses[right.classification].rank - eventClasses[left.classification].rank ||
      compareText(right.timeCreated, left.timeCreated),
  );
}
