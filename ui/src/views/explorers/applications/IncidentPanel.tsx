// One failing application's incidents: its summary, Telvora's assessment when the diagnosis is
// about it, its recent crashes and hangs, and what to do.
import { useId, useMemo, useRef } from 'react';
import { diagnosisDisplayText } from '../../../engine/telvoraEngine';
import { useLanguage } from '../../../i18n/LanguageProvider';
import type { Diagnosis } from '../../../model/analysisRecords';
import { DetailsPanel } from '../DetailsPanel';
import { FactRows } from '../FactRows';
import { dateTimeText } from '../explorerDates';
import { ToneBadge } from '../ToneBadge';
import {
  diagnosisNamesApplication,
  type FailingApplication,
  type ReliabilityIncident,
} from './applicationReliability';

interface IncidentPanelProps {
  application: FailingApplication;
  diagnosis: Diagnosis | null;
  onClose: () => void;
}

const incidentTitleKey = {
  crash: 'applications.crashIncident',
  hang: 'applications.hangIncident',
  wer: 'applications.werIncident',
} as const;

function timeOrNull(value: string | null, locale: 'en' | 'fr'): string | null {
  return value === null ? null : dateTimeText(value, locale);
}

export function IncidentPanel({ application, diagnosis, onClose }: IncidentPanelProps) {
  const { locale, text } = useLanguage();
  const titleId = useId();
  const closeButton = useRef<HTMLButtonElement>(null);
  const named = diagnosisNamesApplication(diagnosis, application.name);
  const assessment = useMemo(
    () => (named && diagnosis ? diagnosisDisplayText(diagnosis, locale) : null),
    [named, diagnosis, locale],
  );
  const name = application.name ?? text('applications.unknownApplication');

  return (
    <DetailsPanel
      labelledBy={titleId}
      maxWidth={672}
      backdropLabel={text('drawer.closeAria')}
      initialFocus={closeButton}
      onClose={onClose}
    >
      <div className="explorer-panel-head">
        <div>
          <p className="explorer-panel-badges">
            <ToneBadge tone={application.recurring ? 'amber' : 'slate'}>
              {text(application.recurring ? 'applications.recurring' : 'applications.incident')}
            </ToneBadge>
            <span className="explorer-muted">
              {text('applications.failureCount', { count: application.failureCount })}
            </span>
          </p>
          <h2 id={titleId}>{name}</h2>
          <p className="explorer-muted">{text('applications.reliabilityDetailSubtitle')}</p>
        </div>
        <button
          ref={closeButton}
          type="button"
          className="secondary-button"
          aria-label={text('drawer.closeAria')}
          onClick={onClose}
        >
          {text('drawer.close')}
        </button>
      </div>
      <section className="explorer-panel-section">
        <h3>{text('applications.incidentSummary')}</h3>
        <FactRows
          facts={[
            { label: text('applications.crashes'), value: String(application.crashCount) },
            { label: text('applications.hangs'), value: String(application.hangCount) },
            {
              label: text('applications.firstFailure'),
              value: timeOrNull(application.firstObservedAt, locale),
            },
            {
              label: text('applications.latestFailure'),
              value: timeOrNull(application.latestObservedAt, locale),
            },
            {
              label: text('applications.faultingModule'),
              value: application.faultingModule ?? text('applications.noFaultingModule'),
              monospaced: application.faultingModule !== null,
            },
            {
              label: text('applications.exceptionCode'),
              value: application.exceptionCode,
              monospaced: true,
            },
          ]}
        />
      </section>
      {assessment && (
        <section className="explorer-panel-section explorer-assessment-box">
          <h3>{text('applications.telvoraAssessment')}</h3>
          <p className="explorer-strong">{assessment.title}</p>
          <p>{assessment.summary}</p>
          <h4>{text('drawer.why')}</h4>
          <p>{assessment.probableCause}</p>
        </section>
      )}
      <section className="explorer-panel-section">
        <h3>{text('applications.recentIncidents')}</h3>
        {application.incidents.length === 0 ? (
          <p>{text('applications.noIncidentDetails')}</p>
        ) : (
          <ul className="explorer-incidents">
            {application.incidents.map((incident, index) => (
              <li key={index}>
                <IncidentEntry incident={incident} />
              </li>
            ))}
          </ul>
        )}
      </section>
      <section className="explorer-panel-section">
        <h3>{text('drawer.recommendedAction')}</h3>
        <p>
          {assessment
            ? assessment.recommendedAction
            : text('applications.defaultReliabilityAction')}
        </p>
        {assessment && assessment.estimatedFixTime.trim() !== '' && (
          <p className="explorer-muted">
            {text('drawer.estimatedTime')}: {assessment.estimatedFixTime}
          </p>
        )}
      </section>
    </DetailsPanel>
  );
}

function IncidentEntry({ incident }: { incident: ReliabilityIncident }) {
  const { locale, text } = useLanguage();
  const source = [incident.provider, incident.eventId === null ? null : `Event ${incident.eventId}`]
    .filter((part): part is string => part !== null)
    .join(' · ');
  const details = [
    [text('applications.version'), incident.applicationVersion],
    [text('applications.faultingModule'), incident.faultingModule],
    [text('applications.exceptionCode'), incident.exceptionCode],
  ].filter((detail): detail is [string, string] => detail[1] !== null);
  return (
    <>
      <p className="explorer-strong">{text(incidentTitleKey[incident.kind])}</p>
      {source !== '' && <p className="explorer-muted">{source}</p>}
      {incident.observedAt && (
        <p className="explorer-muted">{dateTimeText(incident.observedAt, locale)}</p>
      )}
      {details.map(([label, value]) => (
        <p key={label} className="explorer-mono">
          {label}: {value}
        </p>
      ))}
    </>
  );
}
