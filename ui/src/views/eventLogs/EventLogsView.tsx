// The event log workspace: the System log errors and warnings of the scan, most important first,
// searchable, each one open in full in a side panel.
import { useCallback, useDeferredValue, useMemo, useState } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import type { AnalysisResult } from '../../model/analysisRecords';
import { VirtualRows } from '../lists/VirtualRows';
import type { SectionViewProps } from '../sectionViewProps';
import { AttentionCard } from './AttentionCard';
import { workspaceText } from './eventClassTexts';
import { attentionEvent, eventCounts } from './eventCounts';
import { EventPanel } from './EventPanel';
import { EventRow } from './EventRow';
import { searchEvents } from './eventSearch';
import { rankedEventsOf } from './scanEvents';
import type { SystemEvent } from './systemEvents';
import '../../styles/eventViews.css';

function CountTile({ label, value, amber }: { label: string; value: number; amber: boolean }) {
  return (
    <div className={amber ? 'card event-tile event-tile-amber' : 'card event-tile'}>
      <span className="card-label">{label}</span>
      <span className="event-tile-value">{value}</span>
    </div>
  );
}

export function EventLogsView({ scan }: SectionViewProps) {
  const { locale, text } = useLanguage();
  const events = useMemo(() => rankedEventsOf(scan), [scan]);
  const counts = useMemo(() => eventCounts(events), [events]);
  const attention = useMemo(() => attentionEvent(events), [events]);
  const [query, setQuery] = useState('');
  const searched = useDeferredValue(query);
  const shown = useMemo(() => searchEvents(events, searched, locale), [events, searched, locale]);
  // The open event belongs to the scan it was opened from; a new scan closes it.
  const [opened, setOpened] = useState<{ scan: AnalysisResult; event: SystemEvent } | null>(null);
  const openEvent = useCallback((event: SystemEvent) => setOpened({ scan, event }), [scan]);
  const closeEvent = useCallback(() => setOpened(null), []);
  const openedEvent = opened?.scan === scan ? opened.event : null;

  return (
    <section className="event-workspace" aria-labelledby="event-logs-title">
      <header className="view-header">
        <p className="view-eyebrow">{text('eventLogs.eyebrow')}</p>
        <h1 id="event-logs-title">{text('eventLogs.title')}</h1>
        <p>{text('eventLogs.subtitle')}</p>
      </header>
      <div className="event-tiles">
        <CountTile label={text('eventLogs.total')} value={counts.total} amber={false} />
        <CountTile
          label={workspaceText(locale, 'important')}
          value={counts.important}
          amber={counts.important > 0}
        />
        <CountTile
          label={workspaceText(locale, 'actionable')}
          value={counts.actionable}
          amber={counts.actionable > 0}
        />
      </div>
      {attention && <AttentionCard event={attention} locale={locale} onOpen={openEvent} />}
      <div className="card event-list-card">
        <input
          type="search"
          className="event-search"
          value={query}
          placeholder={text('eventLogs.search')}
          aria-label={text('eventLogs.search')}
          onChange={(change) => setQuery(change.target.value)}
        />
        {shown.length === 0 ? (
          <p className="event-empty">{text('eventLogs.noResults')}</p>
        ) : (
          <VirtualRows
            rows={shown}
            rowKey={(event) => event.key}
            renderRow={(event) => <EventRow event={event} locale={locale} onOpen={openEvent} />}
            estimatedRowHeight={104}
            className="event-list"
            label={text('eventLogs.title')}
          />
        )}
      </div>
      {openedEvent && <EventPanel event={openedEvent} onClose={closeEvent} />}
    </section>
  );
}
