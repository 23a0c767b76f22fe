import { useId } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import { missingValue } from '../investigations/rawReading';
import { latencyText } from './wmiTiles';
import type { WmiRecord } from './wmiRecord';

export function WmiInfrastructureCard({ record }: { record: WmiRecord }) {
  const { text } = useLanguage();
  const titleId = useId();
  const rows = [
    { key: 'wmi.serviceState', value: record.service.state ?? missingValue },
    { key: 'wmi.startMode', value: record.service.startMode ?? missingValue },
    { key: 'wmi.repositoryState', value: record.repository.state ?? missingValue },
    { key: 'wmi.queryLatency', value: latencyText(record.cimv2Query.latencyMs) },
  ];
  return (
    <section className="card inv-card" aria-labelledby={titleId}>
      <h2 id={titleId}>{text('wmi.infrastructure')}</h2>
      <dl className="inv-facts">
        {rows.map((row) => (
          <div key={row.key}>
            <dt>{text(row.key)}</dt>
            <dd>{row.value}</dd>
          </div>
        ))}
      </dl>
    </section>
  );
}
