import type { Locale } from '../../i18n/locales';
import type { TimelineItem } from './timelineBuilding';
import { categoryLabels, timelineText } from './timelineTexts';
import { timelineHour } from './timelineTime';
import { timelineTitle } from './timelineTitle';

function sourceLine(item: TimelineItem, locale: Locale): string {
  const eventPart = item.eventId
    ? timelineText(locale, 'eventLine', { eventId: item.eventId })
    : '';
  return [item.provider ?? '', eventPart].filter(Boolean).join(' · ');
}

export function TimelineItemRow({ item, locale }: { item: TimelineItem; locale: Locale }) {
  const source = sourceLine(item, locale);
  return (
    <div className={`timeline-item timeline-border-${item.importance}`}>
      <time className="timeline-hour" dateTime={item.observedAt}>
        {timelineHour(item.observedAt, locale)}
      </time>
      <div className="timeline-body">
        <span className={`timeline-chip timeline-chip-${item.importance}`}>
          {categoryLabels[item.category][locale]}
        </span>
        <span className="timeline-title">{timelineTitle(item, locale)}</span>
        {item.entity && <span className="timeline-entity">{item.entity}</span>}
        {source && <span className="timeline-source">{source}</span>}
      </div>
    </div>
  );
}
