import type { Locale } from '../../i18n/locales';
import { eventClasses, workspaceText } from './eventClassTexts';
import { shortMessage } from './eventMessage';
import { eventTime } from './eventTime';
import type { SystemEvent } from './systemEvents';

export function eventLine(event: SystemEvent, locale: Locale): string {
  return workspaceText(locale, 'eventLine', {
    id: event.idText ?? '—',
    time: eventTime(event.timeCreated, locale),
  });
}

export function providerLabel(event: SystemEvent, locale: Locale): string {
  return event.providerName ?? workspaceText(locale, 'unknownProvider');
}

export function EventClassChip({ event, locale }: { event: SystemEvent; locale: Locale }) {
  const shown = eventClasses[event.classification];
  return <span className={`event-chip event-chip-${shown.colour}`}>{shown.label[locale]}</span>;
}

interface EventRowProps {
  event: SystemEvent;
  locale: Locale;
  onOpen: (event: SystemEvent) => void;
}

export function EventRow({ event, locale, onOpen }: EventRowProps) {
  const colour = eventClasses[event.classification].colour;
  return (
    <button
      type="button"
      className={`event-row event-border-${colour}`}
      onClick={() => onOpen(event)}
    >
      <span className="event-row-head">
        <span className="event-provider">{providerLabel(event, locale)}</span>
        <EventClassChip event={event} locale={locale} />
      </span>
      <span className="event-line">{eventLine(event, locale)}</span>
      <span className="event-message">{shortMessage(event.message)}</span>
    </button>
  );
}
