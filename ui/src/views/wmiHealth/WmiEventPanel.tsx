// One WMI Activity error in full, over the page: a modal side panel that takes the focus,
// keeps it, and gives it back to the error's button when it closes.
import { useId, useRef } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import { useEscapeKey } from '../../shell/useEscapeKey';
import { useFocusReturn } from '../../shell/useFocusReturn';
import { useFocusTrap } from '../../shell/useFocusTrap';
import { useScrollLock } from '../../shell/useScrollLock';
import { investigationTime } from '../investigations/investigationTime';
import { missingValue } from '../investigations/rawReading';
import type { WmiErrorEvent } from './wmiRecord';

interface WmiEventPanelProps {
  event: WmiErrorEvent;
  copied: boolean;
  onCopy: () => void;
  onClose: () => void;
}

export function WmiEventPanel({ event, copied, onCopy, onClose }: WmiEventPanelProps) {
  const { locale, text } = useLanguage();
  const labelId = useId();
  const panel = useRef<HTMLElement>(null);
  const closeButton = useRef<HTMLButtonElement>(null);
  useEscapeKey(true, onClose);
  useFocusReturn(true, () => closeButton.current);
  useFocusTrap(panel);
  useScrollLock();
  const rows: { key: string; value: string | null; mono: boolean }[] = [
    { key: 'wmi.clientMachine', value: event.clientMachine, mono: false },
    { key: 'wmi.user', value: event.user, mono: false },
    { key: 'wmi.clientProcessId', value: event.clientProcessId, mono: true },
    { key: 'wmi.namespace', value: event.namespace, mono: true },
    { key: 'wmi.resultCode', value: event.resultCode, mono: true },
  ];
  return (
    <div className="panel-layer">
      <button
        type="button"
        className="panel-backdrop"
        aria-label={text('wmi.closeDetails')}
        tabIndex={-1}
        onClick={onClose}
      />
      <aside
        ref={panel}
        className="side-panel inv-event-panel"
        role="dialog"
        aria-modal="true"
        aria-labelledby={labelId}
        tabIndex={-1}
      >
        <div className="inv-event-panel-head">
          <p className="view-eyebrow" id={labelId}>
            {text('wmi.eventDetails')}
          </p>
          <button type="button" className="secondary-button" ref={closeButton} onClick={onClose}>
            {text('common.close')}
          </button>
        </div>
        <h2>{`Event ${event.id ?? missingValue}`}</h2>
        <p className="inv-muted">{investigationTime(event.timeCreated, locale)}</p>
        <dl className="inv-facts">
          {rows.map((row) => (
            <div key={row.key}>
              <dt>{text(row.key)}</dt>
              <dd className={row.mono && row.value !== null ? 'inv-mono' : undefined}>
                {row.value ?? missingValue}
              </dd>
            </div>
          ))}
        </dl>
        {event.operation !== null && (
          <div className="inv-event-block">
            <h3>{text('wmi.operation')}</h3>
            <pre className="inv-mono">{event.operation}</pre>
          </div>
        )}
        {event.query !== null && (
          <div className="inv-event-block">
            <h3>{text('wmi.query')}</h3>
            <pre className="inv-mono">{event.query}</pre>
          </div>
        )}
        <div className="inv-event-block">
          <h3>{text('wmi.fullMessage')}</h3>
          <pre>{event.message ?? missingValue}</pre>
        </div>
        <footer className="inv-event-panel-foot">
          <p className="inv-note">{text('wmi.consumerEventNote')}</p>
          <button type="button" className="secondary-button" onClick={onCopy}>
            {text(copied ? 'wmi.copied' : 'wmi.copyDetails')}
          </button>
        </footer>
      </aside>
    </div>
  );
}
