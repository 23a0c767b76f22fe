// Everything a finished (or running) session says: its outcome, the technical validation,
// what changed, the before/after proof of the validation scan and the local metrics.
import { useLanguage } from '../../i18n/LanguageProvider';
import type { Problem, ScanComparison } from '../../model/analysisRecords';
import type { RemediationSession } from '../../remediation/remediationRecords';
import { presentSession, sessionDurationMs } from '../../remediation/sessionPresentation';
import { executionDuration } from './durationTexts';
import { narrativeProblemTitle } from './narrativeTitles';
import {
  countText,
  improvementText,
  metricValueText,
  reclaimedText,
  signedNumber,
} from './resultValues';

interface RemediationSessionResultProps {
  session: RemediationSession;
  // Titles of the problems the validation scan resolved or found; the engine's narratives by
  // default.
  problemTitle?: (problem: Problem) => string;
}

const titleKeys = {
  preview_ready: 'remediation.result.previewReady',
  validation_attention: 'remediation.result.validationIndeterminate',
  succeeded: 'remediation.result.success',
  failed: 'remediation.result.failed',
  running: 'remediation.result.running',
} as const;

function listOf<T>(value: unknown): T[] {
  return Array.isArray(value) ? (value as T[]) : [];
}

function signTone(value: number): string {
  if (value > 0) return 'ops-text-healthy';
  if (value < 0) return 'ops-text-critical';
  return 'ops-text-default';
}

function finiteNumber(value: unknown): number | undefined {
  return typeof value === 'number' && Number.isFinite(value) ? value : undefined;
}

export function RemediationSessionResult({ session, problemTitle }: RemediationSessionResultProps) {
  const { locale, text } = useLanguage();
  const titleOf = problemTitle ?? ((problem: Problem) => narrativeProblemTitle(problem, locale));
  const presentation = presentSession(session);
  const realRun = session.mode === 'execute';
  let dot = 'ops-dot ops-dot-pulse';
  if (presentation.status === 'succeeded' || presentation.status === 'preview_ready')
    dot = 'ops-dot ops-dot-healthy';
  else if (presentation.status === 'validation_attention') dot = 'ops-dot ops-dot-warning';
  else if (session.status === 'failed') dot = 'ops-dot ops-dot-critical';

  let validationSentence = 'remediation.result.fixNotValidated';
  if (presentation.validationConfirmed) validationSentence = 'remediation.result.fixValidated';
  else if (presentation.status === 'validation_attention')
    validationSentence = 'remediation.result.fixNeedsValidation';

  const summary = typeof session.summary === 'string' ? session.summary.trim() : '';
  const checks = listOf<NonNullable<RemediationSession['validation']>['checks'][number]>(
    session.validation?.checks,
  );
  const metrics = listOf<RemediationSession['comparison'][number]>(session.comparison);
  const words = { yes: text('common.yes'), no: text('common.no') };

  return (
    <div className="ops-result" data-presentation={presentation.status}>
      <p className="ops-result-title">
        <span className={dot} aria-hidden="true" />
        {text(titleKeys[presentation.status])}
      </p>

      {realRun && presentation.isTerminal && (
        <div className="ops-result-verdict">
          <p>{text(validationSentence)}</p>
          <p className="ops-result-improvement">
            {text('remediation.result.improvement')}{' '}
            <strong>{improvementText(session.improvementScore)}</strong>
          </p>
        </div>
      )}

      {summary && (
        <details className="ops-result-details">
          <summary>{text('remediation.result.technicalDetails')}</summary>
          <p>{summary}</p>
        </details>
      )}

      {session.execution && (
        <dl className="ops-result-figures">
          <div>
            <dt>{text('remediation.result.changed')}</dt>
            <dd>{countText(session.execution.changedItemCount)}</dd>
          </div>
          <div>
            <dt>{text('remediation.result.failedChanges')}</dt>
            <dd>{countText(session.execution.failedItemCount)}</dd>
          </div>
          <div>
            <dt>{text('remediation.result.reclaimed')}</dt>
            <dd>{reclaimedText(session.execution.reclaimedBytes)}</dd>
          </div>
          <div>
            <dt>{text('remediation.result.duration')}</dt>
            <dd>{executionDuration(sessionDurationMs(session))}</dd>
          </div>
        </dl>
      )}

      {realRun && session.validation && (
        <div
          className={
            session.validation.passed === true
              ? 'ops-result-validation ops-box-healthy'
              : 'ops-result-validation ops-box-warning'
          }
        >
          <p className="ops-result-validation-head">
            <strong>
              {text(
                session.validation.passed === true
                  ? 'remediation.result.validationConfirmed'
                  : 'remediation.result.validationAttention',
              )}
            </strong>
            <span>{`${checks.filter((check) => check?.passed === true).length}/${checks.length}`}</span>
          </p>
          <ul>
            {checks.map((check, index) => (
              <li key={index}>
                <span className="ops-check-label">
                  {typeof check?.label === 'string' && check.label ? check.label : '—'}
                  {typeof check?.message === 'string' && check.message && (
                    <span className="ops-check-message">{check.message}</span>
                  )}
                </span>
                <span className={check?.passed === true ? 'ops-text-healthy' : 'ops-text-warning'}>
                  {text(
                    check?.passed === true
                      ? 'remediation.result.passed'
                      : 'remediation.result.notConfirmed',
                  )}
                </span>
              </li>
            ))}
          </ul>
        </div>
      )}

      {session.scanComparison && (
        <ScanProof
          comparison={session.scanComparison}
          outcome={presentation.beforeAfterOutcome ?? 'stable'}
          titleOf={titleOf}
        />
      )}

      {typeof session.rescanError === 'string' && (
        <p className="ops-result-rescan ops-text-critical">
          {text('remediation.result.postScanFailed', { error: session.rescanError || '—' })}
        </p>
      )}

      {metrics.length > 0 && (
        <details className="ops-result-details" open={!session.scanComparison && realRun}>
          <summary>{text('remediation.result.localMetrics')}</summary>
          <ul className="ops-metrics">
            {metrics.map((metric, index) => {
              let mark = { sign: '•', tone: 'ops-text-default' };
              if (metric?.validationPassed === false)
                mark = { sign: '!', tone: 'ops-text-warning' };
              else if (metric?.improved === true) mark = { sign: '✓', tone: 'ops-text-healthy' };
              return (
                <li key={index}>
                  <span className={`ops-metric-mark ${mark.tone}`} aria-hidden="true">
                    {mark.sign}
                  </span>
                  <span className="ops-metric-label">
                    {typeof metric?.label === 'string' && metric.label ? metric.label : '—'}
                  </span>
                  <span className="ops-metric-values">
                    {metricValueText(metric?.before, words)} →{' '}
                    {metricValueText(metric?.after, words)}
                  </span>
                </li>
              );
            })}
          </ul>
        </details>
      )}

      {session.mode === 'dry_run' && (
        <p className="ops-result-preview">{text('remediation.result.previewOnly')}</p>
      )}
    </div>
  );
}

const outcomeBadges = {
  improved: { key: 'comparison.outcome.improved', tone: 'ops-badge-healthy' },
  regressed: { key: 'comparison.outcome.regressed', tone: 'ops-badge-critical' },
  endpoint_changed: { key: 'remediation.result.endpointChanged', tone: 'ops-badge-warning' },
  stable: { key: 'remediation.result.stable', tone: 'ops-badge-info' },
} as const;

function ScanProof({
  comparison,
  outcome,
  titleOf,
}: {
  comparison: ScanComparison;
  outcome: keyof typeof outcomeBadges;
  titleOf: (problem: Problem) => string;
}) {
  const { text } = useLanguage();
  const badge = outcomeBadges[outcome] ?? outcomeBadges.stable;
  const before = finiteNumber(comparison.previousHealthScore);
  const after = finiteNumber(comparison.currentHealthScore);
  const delta = finiteNumber(comparison.healthScoreDelta) ?? 0;
  const resolved = listOf<Problem>(comparison.problems?.resolved);
  const remaining = listOf<Problem>(comparison.problems?.remaining);
  const added = listOf<Problem>(comparison.problems?.added);
  const diagnosesResolved = listOf<unknown>(comparison.diagnoses?.resolved);
  return (
    <div className="ops-proof">
      <div className="ops-proof-head">
        <div>
          <p className="ops-proof-title">{text('remediation.result.fullValidation')}</p>
          <p className="ops-muted">{text('remediation.result.beforeAfterConfirmed')}</p>
        </div>
        <span className={`ops-badge ${badge.tone}`}>{text(badge.key)}</span>
      </div>
      <div className="ops-proof-callout">
        <p className="ops-proof-callout-title">{text('remediation.result.proofTitle')}</p>
        <p>{text('remediation.result.proofDescription')}</p>
      </div>
      <div className="ops-proof-scores">
        <div>
          <span className="ops-proof-label">{text('comparison.before')}</span>
          <span className="ops-proof-score">{before ?? '—'}</span>
        </div>
        <span className="ops-proof-arrow" aria-hidden="true">
          →
        </span>
        <div>
          <span className="ops-proof-label">{text('comparison.after')}</span>
          <span className="ops-proof-score">{after ?? '—'}</span>
        </div>
        <p className={`ops-proof-delta ${signTone(delta)}`}>
          {text('remediation.result.healthScoreDelta', { value: signedNumber(delta) })}
        </p>
      </div>
      <dl className="ops-result-figures">
        <div>
          <dt>{text('remediation.result.problemsResolved')}</dt>
          <dd>{resolved.length}</dd>
        </div>
        <div>
          <dt>{text('remediation.result.problemsRemaining')}</dt>
          <dd>{remaining.length}</dd>
        </div>
        <div>
          <dt>{text('remediation.result.newProblems')}</dt>
          <dd>{added.length}</dd>
        </div>
        <div>
          <dt>{text('remediation.result.diagnosesResolved')}</dt>
          <dd>{diagnosesResolved.length}</dd>
        </div>
      </dl>
      {resolved.length > 0 && (
        <div className="ops-proof-list">
          <p className="ops-proof-list-title">{text('remediation.result.resolved')}</p>
          <ul>
            {resolved.map((problem, index) => (
              <li key={index}>{`✓ ${titleOf(problem)}`}</li>
            ))}
          </ul>
        </div>
      )}
      {added.length > 0 && (
        <div className="ops-proof-list">
          <p className="ops-proof-list-title">{text('remediation.result.newFindings')}</p>
          <ul>
            {added.map((problem, index) => (
              <li key={index}>{`• ${titleOf(problem)}`}</li>
            ))}
          </ul>
        </div>
      )}
    </div>
  );
}
