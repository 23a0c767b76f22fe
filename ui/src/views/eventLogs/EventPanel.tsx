import { useRef, type KeyboardEvent } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import { useEscapeKey } from '../../shell/useEscapeKey';
import { useFocusReturn } from '../../shell/useFocusReturn';
import { fullMessage } from './eventMessage';
import { eventLine, providerLabel } from './EventRow';
import type { SystemEvent } from './systemEvents';

interface EventPanelProps {
  event: SystemEvent;
  onClose: () => void;
}

const focusable = 'button:not([disabled]), [href], input, select, textarea, [tabindex="0"]';

// Tab and Shift+Tab go round the panel's own controls while it is open.
function keepFocusInside(keyEvent: KeyboardEvent<HTMLElement>) {
  if (keyEvent.key !== 'Tab') return;
  const controls = [...keyEvent.currentTarget.querySelectorAll<HTMLElement>(focusable)];
  const first = controls[0];
  const last = controls[controls.length - 1];
  if (!first || !last) return;
  const active = document.activeElement;
  if (keyEvent.shiftKey ? active === first : active === last) {
    keyEvent.preventDefault();
    (keyEvent.shiftKey ? last : first).focus();
  }
}

export function EventPanel({ event, onClose }: EventPanelProps) {
  const { locale, text } = useLanguage();
  const closeButton = useRef<HTMLButtonElement>(null);
  useEscapeKey(true, onClose);
  useFocusReturn(true, () => closeButton.current);
  return (
    <div className="panel-layer">
      <button
        type="button"
        className="panel-backdrop"
        aria-label={text('common.close')}
        tabIndex={-1}
        onClick={onClose}
      />
      <aside
        className="side-panel event-panel"
        role="dialog"
        aria-modal="true"
        aria-labelledby="event-panel-title"
        onKeyDown={keepFocusInside}
      >
        <div className="event-panel-head">
          <p className="view-eyebrow">{text('eventLogs.details')}</p>
          <button type="button" className="secondary-button" ref={closeButton} onClick={onClose}>
            {text('common.close')}
          </button>
        </div>
        <h2 id="event-panel-title">{providerLabel(event, locale)}</h2>
        <p className="event-line">{eventLine(event, locale)}</p>
        <pre className="event-full-message">{fullMessage(event.message)}</pre>
      </aside>
    </div>
  );
}
