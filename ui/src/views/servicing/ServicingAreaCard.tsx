import { useId } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import type { RawRecord } from '../investigations/rawReading';
import { servicingRows, type ServicingArea } from './servicingRecord';

export function ServicingAreaCard({ area, raw }: { area: ServicingArea; raw: RawRecord | null }) {
  const { text } = useLanguage();
  const titleId = useId();
  const rows = servicingRows(raw);
  return (
    <section className="card inv-card" aria-labelledby={titleId} data-area={area}>
      <h2 id={titleId}>{text(`servicing.${area}`)}</h2>
      {rows.length === 0 ? (
        <p className="inv-muted">{text('servicing.noData')}</p>
      ) : (
        <dl className="inv-facts">
          {rows.map((row) => (
            <div key={row.key}>
              <dt className="inv-mono">{row.key}</dt>
              <dd>{row.value}</dd>
            </div>
          ))}
        </dl>
      )}
    </section>
  );
}
