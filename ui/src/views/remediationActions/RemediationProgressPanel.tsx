// The live view of a running session, redrawn every second: what the job is doing, how far it
// is, how long it has run, and a warning when the job has gone quiet.
import type { Ref } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import type { RemediationSession } from '../../remediation/remediationRecords';
import { minutesSeconds, progressFigures } from './progressFigures';
import { useSecondClock } from './useSecondClock';

interface RemediationProgressPanelProps {
  session: RemediationSession | null;
  // Where the focus goes once a confirmed run has started and its buttons are disabled.
  ref?: Ref<HTMLDivElement>;
}

export function RemediationProgressPanel({ session, ref }: RemediationProgressPanelProps) {
  const { text } = useLanguage();
  const now = useSecondClock();
  const figures = progressFigures(session, now);
  const title = text(figures.titleKey);
  const percent = Math.round(figures.percent);
  return (
    <div ref={ref} className="ops-progress" role="group" tabIndex={-1} aria-label={title}>
      <div className="ops-progress-head">
        <div className="ops-progress-title">
          <span className="ops-dot ops-dot-pulse" aria-hidden="true" />
          <div>
            <p className="ops-progress-name">{title}</p>
            {figures.step && (
              <p className="ops-progress-step">{text('remediation.progress.step', figures.step)}</p>
            )}
          </div>
        </div>
        <span className="ops-progress-percent">{figures.percentKnown ? `${percent} %` : '—'}</span>
      </div>
      <div
        className="ops-progress-track"
        role="progressbar"
        aria-label={title}
        aria-valuemin={0}
        aria-valuemax={100}
        aria-valuenow={figures.percentKnown ? percent : undefined}
      >
        <div
          className={
            figures.percentKnown ? 'ops-progress-fill' : 'ops-progress-fill ops-progress-unknown'
          }
          style={figures.percentKnown ? { width: `${figures.percent}%` } : undefined}
        />
      </div>
      <p className="ops-progress-help">{text(figures.helpKey, { percent })}</p>
      <p className="ops-progress-times">
        <span>
          {text('remediation.progress.elapsed', { value: minutesSeconds(figures.elapsedMs) })}
        </span>
        <span>
          {text('remediation.progress.lastActivity', { value: minutesSeconds(figures.idleMs) })}
        </span>
      </p>
      {figures.noRecentActivity && (
        <p className="ops-progress-quiet" role="status">
          {text('remediation.progress.noRecentActivity', {
            value: minutesSeconds(figures.idleMs),
          })}
        </p>
      )}
    </div>
  );
}
