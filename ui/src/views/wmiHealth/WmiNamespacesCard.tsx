import { useId } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import { missingValue } from '../investigations/rawReading';
import { StatusBadge } from '../investigations/StatusBadge';
import { latencyText } from './wmiTiles';
import type { WmiNamespace } from './wmiRecord';

export function WmiNamespacesCard({ namespaces }: { namespaces: readonly WmiNamespace[] }) {
  const { text } = useLanguage();
  const titleId = useId();
  return (
    <section className="card inv-card" aria-labelledby={titleId}>
      <h2 id={titleId}>{text('wmi.namespaces')}</h2>
      {namespaces.length === 0 ? (
        <p className="inv-muted">{missingValue}</p>
      ) : (
        <ul className="inv-rows">
          {namespaces.map((entry, index) => (
            <li key={`${entry.namespace ?? ''}-${index}`} className="inv-row">
              <div className="inv-row-text">
                <p className="inv-row-title inv-mono">{entry.namespace ?? missingValue}</p>
                {entry.error !== null && <p className="inv-error-line">{entry.error}</p>}
                <p className="inv-muted">{latencyText(entry.latencyMs)}</p>
              </div>
              {entry.accessible === true ? (
                <StatusBadge tone="healthy" label={text('wmi.accessible')} />
              ) : (
                <StatusBadge tone="critical" label={text('wmi.unavailableState')} />
              )}
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
