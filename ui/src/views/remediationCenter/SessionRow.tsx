// One recorded session in the recent list: a summary line that opens onto the session result.
import { useState } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import { readRecordedBy } from '../../host/recordedBy';
import type { RemediationPlan } from '../../model/analysisRecords';
import type { RemediationSession } from '../../remediation/remediationRecords';
import { presentSession, sessionDurationMs } from '../../remediation/sessionPresentation';
import { operationsDateTime } from '../operationsFrame/operationsFigures';
import { sessionRowDuration } from '../remediationActions/durationTexts';
import { localizedDefinition } from '../remediationActions/localizedDefinition';
import { RemediationSessionResult } from '../remediationActions/RemediationSessionResult';
import { signedNumber } from '../remediationActions/resultValues';
import { sessionHealthDelta, statusBadge } from './sessionRowWords';

interface SessionRowProps {
  session: RemediationSession;
  plans: readonly RemediationPlan[];
  initiallyExpanded: boolean;
}

function deltaTone(delta: number): string {
  if (delta > 0) return 'ops-text-healthy';
  if (delta < 0) return 'ops-text-critical';
  return 'ops-text-default';
}

export function SessionRow({ session, plans, initiallyExpanded }: SessionRowProps) {
  const { locale, text } = useLanguage();
  const [expanded, setExpanded] = useState(initiallyExpanded);
  // A fix that worked leaves no plan in the scan it produced; a session finished on this page
  // still knows the scan it started from.
  const definition = [...plans, ...(session.beforeScan?.remediationPlans ?? [])].find(
    (plan) => plan.remediationId === session.remediationId && plan.definition,
  )?.definition;
  const title =
    (definition && localizedDefinition(definition, locale).title) || session.remediationId || '—';
  const badge = statusBadge(presentSession(session));
  const duration = sessionRowDuration(sessionDurationMs(session));
  const meta = [
    operationsDateTime(session.startedAt, locale),
    text(session.mode === 'dry_run' ? 'operations.previewMode' : 'operations.executeMode'),
    ...(duration ? [duration] : []),
  ].join(' · ');
  const delta = sessionHealthDelta(session);
  const runBy = readRecordedBy(session);
  return (
    <li className="ops-session-row" data-session={session.sessionId}>
      <details open={expanded} onToggle={(event) => setExpanded(event.currentTarget.open)}>
        <summary>
          <span className="ops-session-main">
            <span className="ops-session-title">{title}</span>
            <span className={`ops-badge ops-badge-${badge.tone}`}>{text(badge.key)}</span>
            <span className="ops-session-meta">{meta}</span>
            {runBy && (
              <span className="ops-session-meta ops-session-run-by">
                {text('operations.runBy', runBy)}
              </span>
            )}
          </span>
          <span className="ops-session-side">
            {delta !== undefined && (
              <span className={deltaTone(delta)}>
                {text('operations.healthDelta', { value: signedNumber(delta) })}
              </span>
            )}
            <span className="ops-session-toggle">{text('operations.showDetails')}</span>
          </span>
        </summary>
        <div className="ops-session-body">
          <RemediationSessionResult session={session} />
        </div>
      </details>
    </li>
  );
}
