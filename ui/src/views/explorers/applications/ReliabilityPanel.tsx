// Application crashes and hangs of the main scan: the figures, Telvora's assessment when the
// scan found repeated failures, and the failing applications, each opening either the problem
// it belongs to or its own incident panel.
import { useCallback, useMemo, useState } from 'react';
import { diagnosisDisplayText } from '../../../engine/telvoraEngine';
import { useLanguage } from '../../../i18n/LanguageProvider';
import type { AnalysisResult } from '../../../model/analysisRecords';
import { useShell } from '../../../shell/ShellContext';
import { dash } from '../documentFields';
import { dateTimeText } from '../explorerDates';
import { ToneBadge } from '../ToneBadge';
import {
  destinationOf,
  listedFailingApplications,
  readApplicationReliability,
  type FailingApplication,
} from './applicationReliability';
import { IncidentPanel } from './IncidentPanel';

export function ReliabilityPanel({ scan }: { scan: AnalysisResult }) {
  const { locale, text } = useLanguage();
  const { operations } = useShell();
  const reading = useMemo(() => readApplicationReliability(scan), [scan]);
  // The incident panel belongs to the scan it was opened from.
  const [opened, setOpened] = useState<{ scanId: string; position: number } | null>(null);
  const closeIncident = useCallback(() => setOpened(null), []);

  if (!reading.available) {
    return (
      <section className="card explorer-reliability" aria-labelledby="reliability-title">
        <h2 id="reliability-title">{text('applications.reliabilityTitle')}</h2>
        <p className="explorer-muted">{text('applications.reliabilitySubtitle')}</p>
        <p>{text('applications.reliabilityUnavailable')}</p>
      </section>
    );
  }

  const diagnosisText = reading.diagnosis ? diagnosisDisplayText(reading.diagnosis, locale) : null;
  const open = (application: FailingApplication) => {
    const destination = destinationOf(
      application,
      reading.diagnosis,
      scan.problems ?? [],
      typeof operations.selectProblem === 'function',
    );
    if (destination.kind === 'problem') operations.selectProblem(destination.problemId);
    else setOpened({ scanId: scan.scanId, position: application.position });
  };
  const openedApplication =
    opened && opened.scanId === scan.scanId
      ? reading.failing.find((application) => application.position === opened.position)
      : undefined;
  const figures = [
    { label: text('applications.crashes'), value: reading.crashCount },
    { label: text('applications.hangs'), value: reading.hangCount },
    { label: text('applications.affectedApps'), value: reading.affectedApplicationCount },
    { label: text('applications.repeatedApps'), value: reading.repeatedApplicationCount },
  ];

  return (
    <section className="card explorer-reliability" aria-labelledby="reliability-title">
      <div className="explorer-reliability-head">
        <div>
          <h2 id="reliability-title">{text('applications.reliabilityTitle')}</h2>
          <p className="explorer-muted">
            {text('applications.reliabilityWindow', { days: reading.windowDays })}
          </p>
        </div>
        {reading.recurringFailures ? (
          <ToneBadge tone="amber">{text('applications.reliabilityReview')}</ToneBadge>
        ) : (
          <ToneBadge tone="emerald">{text('applications.reliabilityHealthy')}</ToneBadge>
        )}
      </div>
      <dl className="explorer-figures">
        {figures.map((figure) => (
          <div key={figure.label}>
            <dt>{figure.label}</dt>
            <dd>{figure.value}</dd>
          </div>
        ))}
      </dl>
      {diagnosisText && (
        <div className="explorer-assessment-box">
          <h3>{text('applications.telvoraAssessment')}</h3>
          <p className="explorer-strong">{diagnosisText.title}</p>
          <p>{diagnosisText.summary}</p>
        </div>
      )}
      {reading.failing.length === 0 ? (
        <p>{text('applications.noReliabilityIssues')}</p>
      ) : (
        <ul className="explorer-failing">
          {reading.failing.slice(0, listedFailingApplications).map((application) => (
            <li key={application.position}>
              <FailingApplicationButton application={application} onOpen={open} />
            </li>
          ))}
        </ul>
      )}
      <p className="explorer-note">{text('applications.isolatedFailureNote')}</p>
      {openedApplication && (
        <IncidentPanel
          application={openedApplication}
          diagnosis={reading.diagnosis}
          onClose={closeIncident}
        />
      )}
    </section>
  );
}

function FailingApplicationButton({
  application,
  onOpen,
}: {
  application: FailingApplication;
  onOpen: (application: FailingApplication) => void;
}) {
  const { locale, text } = useLanguage();
  const name = application.name ?? text('applications.unknownApplication');
  const module = application.faultingModule
    ? `${text('applications.faultingModule')}: ${application.faultingModule}`
    : text('applications.noFaultingModule');
  const signature = application.exceptionCode ? `${module} · ${application.exceptionCode}` : module;
  // The button holds the name alone, so that its accessible name ("{name} — Open incident
  // details") contains every word it shows; it stretches over the whole card for the mouse.
  return (
    <div className="explorer-failing-row">
      <span className="explorer-failing-main">
        <span className="explorer-failing-name">
          <button
            type="button"
            className="explorer-failing-open"
            aria-label={`${name} — ${text('applications.openIncidentDetails')}`}
            onClick={() => onOpen(application)}
          >
            {name}
          </button>
          {application.recurring && (
            <ToneBadge tone="amber">{text('applications.recurring')}</ToneBadge>
          )}
        </span>
        <span className="explorer-muted explorer-mono">{signature}</span>
      </span>
      <span className="explorer-failing-figures">
        <span>
          {text('applications.crashes')}: {application.crashCount}
        </span>
        <span>
          {text('applications.hangs')}: {application.hangCount}
        </span>
        <span>
          {text('applications.latestFailure')}:{' '}
          {application.latestObservedAt ? dateTimeText(application.latestObservedAt, locale) : dash}
        </span>
      </span>
      <span className="explorer-chevron" aria-hidden="true">
        ›
      </span>
    </div>
  );
}
