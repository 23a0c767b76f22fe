import type { Locale } from '../../i18n/locales';
import { eventClassExplanation, eventClasses, workspaceText } from './eventClassTexts';
import { eventLine, providerLabel } from './EventRow';
import type { SystemEvent } from './systemEvents';

interface AttentionCardProps {
  event: SystemEvent;
  locale: Locale;
  onOpen: (event: SystemEvent) => void;
}

// The latest important event, set apart above the list so that it is not missed.
export function AttentionCard({ event, locale, onOpen }: AttentionCardProps) {
  const shown = eventClasses[event.classification];
  return (
    <section
      className={`card attention-card event-border-${shown.colour}`}
      aria-labelledby="attention-title"
    >
      <h2 id="attention-title">{workspaceText(locale, 'attentionRequired')}</h2>
      <button type="button" className="attention-event" onClick={() => onOpen(event)}>
        <span className={`event-chip event-chip-${shown.colour}`}>{shown.label[locale]}</span>
        <span className="event-line">{`${providerLabel(event, locale)} · ${eventLine(event, locale)}`}</span>
        <span className="attention-explanation">
          {eventClassExplanation(event.classification, locale)}
        </span>
      </button>
    </section>
  );
}
