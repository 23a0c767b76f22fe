// What the boot and sign-in card derives from the boot history.
import type { Locale } from '../../i18n/locales';
import { healthSignalText } from './healthSignalTexts';
import type { RawRecord } from './rawData';
import { formatDuration, formatText, missingValue } from './valueFormats';

// A bar full at three minutes; never thinner than a sliver, so a fast boot still shows.
const fullBarMs = 180_000;

export function bootBarWidthPercent(bootTimeMs: unknown): number {
  const share =
    typeof bootTimeMs === 'number' && Number.isFinite(bootTimeMs)
      ? (bootTimeMs / fullBarMs) * 100
      : 0;
  return Math.min(100, Math.max(4, share));
}

export interface Contributor {
  name: string;
  duration: string;
  observedAt: unknown;
}

function contributorName(event: RawRecord, locale: Locale): string {
  for (const candidate of [event.friendlyName, event.fileName]) {
    const name = formatText(candidate);
    if (name !== missingValue) return name;
  }
  return healthSignalText(locale, 'event', { eventId: formatText(event.eventId) });
}

// The six largest contributors as the collector listed them.
export function bootContributors(events: readonly RawRecord[], locale: Locale): Contributor[] {
  return events.slice(0, 6).map((event) => {
    const degradation = formatDuration(event.degradationTimeMs);
    return {
      name: contributorName(event, locale),
      duration: degradation !== missingValue ? degradation : formatDuration(event.totalTimeMs),
      observedAt: event.observedAt,
    };
  });
}
