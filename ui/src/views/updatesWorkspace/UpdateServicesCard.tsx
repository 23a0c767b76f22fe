import { useId } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import { missingValue } from '../investigations/rawReading';
import { StatusBadge } from '../investigations/StatusBadge';
import type { StatusTone } from '../investigations/statusTone';
import type { UpdateServiceEntry } from './updateWorkspaceRecord';

function serviceTone(status: string): StatusTone {
  if (status === 'critical') return 'critical';
  if (status === 'warning') return 'warning';
  return 'healthy';
}

export function UpdateServicesCard({ services }: { services: readonly UpdateServiceEntry[] }) {
  const { text } = useLanguage();
  const titleId = useId();
  return (
    <section className="card inv-card" aria-labelledby={titleId}>
      <h2 id={titleId}>{text('updatesWorkspace.servicesTitle')}</h2>
      {services.length === 0 ? (
        <p className="inv-muted">{missingValue}</p>
      ) : (
        <ul className="inv-rows">
          {services.map((service, index) => (
            <li key={`${service.serviceName}-${index}`} className="inv-row">
              <div>
                <p className="inv-row-title">{service.displayName}</p>
                <p className="inv-muted">
                  {`${service.serviceName} · ${service.startMode ?? missingValue}`}
                </p>
              </div>
              <StatusBadge
                tone={serviceTone(service.status)}
                label={
                  service.exists
                    ? (service.state ?? text('state.unknown'))
                    : text('updatesWorkspace.notFound')
                }
              />
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
