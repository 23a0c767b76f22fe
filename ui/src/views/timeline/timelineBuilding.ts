// One timeline out of three kinds of evidence: the recorded system changes, the application
// crashes and hangs, and the hardware errors of the scan.
import type { Signal } from '../../model/analysisRecords';
import {
  rawIdText,
  rawNumber,
  rawObject,
  rawObjectList,
  rawText,
  signalRawData,
  type RawObject,
} from '../eventLogs/rawFields';

export const timelineCategories = [
  'windowsUpdate',
  'application',
  'driver',
  'restart',
  'shutdown',
  'applicationFailure',
  'hardware',
  'system',
] as const;
export type TimelineCategory = (typeof timelineCategories)[number];
export type TimelineImportance = 'important' | 'attention' | 'normal';

export interface TimelineItem {
  id: string;
  observedAt: string;
  category: TimelineCategory;
  importance: TimelineImportance;
  title: string;
  description?: string;
  entity?: string;
  provider?: string;
  eventId?: string;
  sourceSignalId: string;
}

export interface Timeline {
  observationWindowDays: number;
  items: TimelineItem[];
  counts: Record<TimelineCategory, number>;
}

const changesSignalId = 'system.recentChanges';
const applicationsSignalId = 'applications.reliability';
const hardwareSignalId = 'devices.hardwareReliability';

function changeCategory(kind: string): TimelineCategory {
  if (kind === 'windowsUpdate') return 'windowsUpdate';
  if (kind.startsWith('application')) return 'application';
  if (kind === 'driverOrDevice') return 'driver';
  if (kind.includes('Restart') || kind === 'restart') return 'restart';
  if (kind.includes('Shutdown') || kind === 'shutdown') return 'shutdown';
  return 'system';
}

type ItemDetails = Pick<TimelineItem, 'description' | 'entity' | 'provider' | 'eventId'>;

// The optional text members, left out when the collector gave nothing usable.
function details(fields: Record<keyof ItemDetails, string | null>): Partial<ItemDetails> {
  return Object.fromEntries(Object.entries(fields).filter(([, value]) => value));
}

function systemChanges(rawData: RawObject | null): TimelineItem[] {
  const items: TimelineItem[] = [];
  if (!Array.isArray(rawData?.changes)) return items;
  rawData.changes.forEach((entry: unknown, index: number) => {
    const change = rawObject(entry);
    const observedAt = rawText(change?.observedAt);
    if (!change || !observedAt) return;
    const kind = rawText(change.kind) ?? '';
    items.push({
      id: `recent:${index}:${observedAt}`,
      observedAt,
      category: changeCategory(kind),
      importance: kind.startsWith('unexpected') ? 'important' : 'normal',
      title: rawText(change.title) ?? 'System change',
      ...details({
        description: rawText(change.description),
        entity: rawText(change.entity),
        provider: rawText(change.provider),
        eventId: rawIdText(change.eventId),
      }),
      sourceSignalId: changesSignalId,
    });
  });
  return items;
}

function applicationIncidents(rawData: RawObject | null): TimelineItem[] {
  const items: TimelineItem[] = [];
  for (const application of rawObjectList(rawData?.applications)) {
    if (!Array.isArray(application.recentEvents)) continue;
    application.recentEvents.forEach((entry: unknown, index: number) => {
      const incident = rawObject(entry);
      const observedAt = rawText(incident?.observedAt);
      if (!incident || !observedAt) return;
      if (incident.kind !== 'crash' && incident.kind !== 'hang') return;
      const name =
        rawText(incident.applicationName) ?? rawText(application.applicationName) ?? 'Application';
      const technical = [rawText(incident.faultingModule), rawText(incident.exceptionCode)];
      items.push({
        id: `app:${name}:${index}:${observedAt}`,
        observedAt,
        category: 'applicationFailure',
        importance: 'attention',
        title: incident.kind === 'hang' ? `${name} stopped responding` : `${name} crashed`,
        ...details({
          description: technical.filter(Boolean).join(' · '),
          entity: name,
          provider: null,
          eventId: null,
        }),
        sourceSignalId: applicationsSignalId,
      });
    });
  }
  return items;
}

function hardwareErrors(rawData: RawObject | null): TimelineItem[] {
  const items: TimelineItem[] = [];
  if (!Array.isArray(rawData?.wheaEvents)) return items;
  rawData.wheaEvents.forEach((entry: unknown, index: number) => {
    const error = rawObject(entry);
    const observedAt = rawText(error?.observedAt);
    if (!error || !observedAt) return;
    items.push({
      id: `whea:${index}:${observedAt}`,
      observedAt,
      category: 'hardware',
      importance: 'important',
      title: 'Windows hardware error recorded',
      ...details({
        description: rawText(error.message),
        entity: rawText(error.primaryDeviceName) ?? rawText(error.component),
        provider: rawText(error.provider),
        eventId: rawIdText(error.eventId),
      }),
      sourceSignalId: hardwareSignalId,
    });
  });
  return items;
}

// Newest first; times that do not parse go last, in the order they came.
function newestFirst(left: TimelineItem, right: TimelineItem): number {
  const leftTime = Date.parse(left.observedAt);
  const rightTime = Date.parse(right.observedAt);
  if (Number.isNaN(leftTime) || Number.isNaN(rightTime)) {
    return Number(Number.isNaN(leftTime)) - Number(Number.isNaN(rightTime));
  }
  return rightTime - leftTime;
}

export function buildTimeline(signals: readonly Signal[]): Timeline {
  const changes = signalRawData(signals, changesSignalId);
  const seen = new Set<string>();
  const items = [
    ...systemChanges(changes),
    ...applicationIncidents(signalRawData(signals, applicationsSignalId)),
    ...hardwareErrors(signalRawData(signals, hardwareSignalId)),
  ].filter((item) => {
    const identity = `${item.category}|${item.observedAt}|${item.title}`;
    if (seen.has(identity)) return false;
    seen.add(identity);
    return true;
  });
  items.sort(newestFirst);
  const counts = Object.fromEntries(timelineCategories.map((category) => [category, 0])) as Record<
    TimelineCategory,
    number
  >;
  for (const item of items) counts[item.category] += 1;
  return {
    observationWindowDays: rawNumber(changes?.observationWindowDays) ?? 14,
    items,
    counts,
  };
}
