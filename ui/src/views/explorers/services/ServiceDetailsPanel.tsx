// One service in full: Telvora's assessment and why, its configuration and its dependencies.
import { useId, useRef } from 'react';
import { useLanguage } from '../../../i18n/LanguageProvider';
import { DetailsPanel } from '../DetailsPanel';
import { FactRows } from '../FactRows';
import { ToneBadge } from '../ToneBadge';
import { serviceAssessmentTone } from './serviceAssessment';
import type { ServiceRow } from './serviceRows';
import { serviceStartModeKey, serviceStateKey } from './serviceWords';

function namesOrNull(names: readonly string[]): string | null {
  return names.length === 0 ? null : names.join(', ');
}

export function ServiceDetailsPanel({ row, onClose }: { row: ServiceRow; onClose: () => void }) {
  const { text } = useLanguage();
  const titleId = useId();
  const closeButton = useRef<HTMLButtonElement>(null);
  const { service, assessment } = row;
  return (
    <DetailsPanel
      labelledBy={titleId}
      maxWidth={576}
      backdropLabel={text('common.close')}
      initialFocus={closeButton}
      onClose={onClose}
    >
      <div className="explorer-panel-head">
        <div>
          <p className="view-eyebrow">{text('servicesExplorer.details')}</p>
          <h2 id={titleId}>{service.displayName}</h2>
          <p className="explorer-mono explorer-muted">{service.name}</p>
        </div>
        <button
          ref={closeButton}
          type="button"
          className="icon-button explorer-close"
          aria-label={text('common.close')}
          onClick={onClose}
        >
          <span aria-hidden="true">×</span>
        </button>
      </div>
      <div className="explorer-assessment-box">
        <h3>{text('servicesExplorer.telvoraAssessment')}</h3>
        <ToneBadge tone={serviceAssessmentTone[assessment]}>
          {text(`servicesExplorer.assessment.${assessment}`)}
        </ToneBadge>
        <p>{text(`servicesExplorer.explain.${assessment}`)}</p>
      </div>
      <FactRows
        facts={[
          { label: text('servicesExplorer.state'), value: text(serviceStateKey(service.state)) },
          {
            label: text('servicesExplorer.startMode'),
            value: text(serviceStartModeKey(service.startMode, service.delayedAutoStart)),
          },
          { label: text('servicesExplorer.account'), value: service.startName },
          {
            label: text('servicesExplorer.processId'),
            value: service.processId > 0 ? String(service.processId) : null,
          },
          { label: text('servicesExplorer.exitCode'), value: String(service.exitCode) },
          {
            label: text('servicesExplorer.requiredServices'),
            value: namesOrNull(service.requiredServices),
          },
          {
            label: text('servicesExplorer.dependentServices'),
            value: namesOrNull(service.dependentServices),
          },
          { label: text('servicesExplorer.binaryPath'), value: service.pathName, monospaced: true },
        ]}
      />
      {service.description && (
        <section className="explorer-panel-section">
          <h3>{text('servicesExplorer.description')}</h3>
          <p>{service.description}</p>
        </section>
      )}
    </DetailsPanel>
  );
}
