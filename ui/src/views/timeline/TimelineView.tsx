// The recent changes timeline: changes, application incidents and hardware errors of the scan,
// newest first, grouped by day, filterable by category.
import { useState } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import { VirtualRows } from '../lists/VirtualRows';
import type { SectionViewProps } from '../sectionViewProps';
import { timelineOf, timelineRowsOf } from './scanTimeline';
import { timelineFilters, type TimelineFilter } from './timelineFilter';
import { TimelineItemRow } from './TimelineItemRow';
import { timelineText } from './timelineTexts';
import { timelineDay } from './timelineTime';
import '../../styles/eventViews.css';

function Tile({ label, value }: { label: string; value: number }) {
  return (
    <div className="card event-tile">
      <span className="card-label">{label}</span>
      <span className="event-tile-value">{value}</span>
    </div>
  );
}

export function TimelineView({ scan }: SectionViewProps) {
  const { locale } = useLanguage();
  const timeline = timelineOf(scan);
  const [filter, setFilter] = useState<TimelineFilter>('all');
  const rows = timelineRowsOf(timeline, filter);
  const { counts } = timeline;

  return (
    <section className="timeline-view" aria-labelledby="timeline-title">
      <header className="view-header">
        <p className="view-eyebrow">{timelineText(locale, 'eyebrow')}</p>
        <h1 id="timeline-title">{timelineText(locale, 'title')}</h1>
        <p>{timelineText(locale, 'subtitle', { days: timeline.observationWindowDays })}</p>
      </header>
      <div className="event-tiles">
        <Tile label={timelineText(locale, 'total')} value={timeline.items.length} />
        <Tile label={timelineText(locale, 'updates')} value={counts.windowsUpdate} />
        <Tile
          label={timelineText(locale, 'applications')}
          value={counts.application + counts.applicationFailure}
        />
        <Tile label={timelineText(locale, 'restarts')} value={counts.restart + counts.shutdown} />
      </div>
      <div className="timeline-filters">
        {timelineFilters.map((choice) => (
          <button
            key={choice}
            type="button"
            className="timeline-filter"
            aria-pressed={choice === filter}
            onClick={() => setFilter(choice)}
          >
            {timelineText(locale, `filter.${choice}`)}
          </button>
        ))}
      </div>
      <div className="card timeline-card">
        {rows.length === 0 ? (
          <p className="event-empty">{timelineText(locale, 'empty')}</p>
        ) : (
          <VirtualRows
            rows={rows}
            // Item ids can repeat (two nameless applications), the position cannot.
            rowKey={(row, index) =>
              row.kind === 'day' ? `day:${row.day.key}` : `${index}:${row.item.id}`
            }
            renderRow={(row) =>
              row.kind === 'day' ? (
                <h2 className="timeline-day">{timelineDay(row.day.observedAt, locale)}</h2>
              ) : (
                <TimelineItemRow item={row.item} locale={locale} />
              )
            }
            estimatedRowHeight={76}
            className="timeline-list"
            label={timelineText(locale, 'title')}
          />
        )}
      </div>
      <p className="timeline-note">{timelineText(locale, 'causalityNote')}</p>
    </section>
  );
}
