// One stored scan in full: its figures, what changed since the scan before, and the problems
// it found at the time.
import { useRef, type ReactNode } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import { readRecordedBy } from '../../host/recordedBy';
import type { ScanHistoryEntry } from '../../model/scanHistory';
import { SimulatedMark } from '../../shell/SimulatedMark';
import { operationsDateTime, scanDurationText } from '../operationsFrame/operationsFigures';
import { confidencePercent } from '../overview/confidencePercent';
import { severityBadge } from '../problemDrawer/severityBadge';
import type { EntryChange } from './entryChange';
import { HistoryDialog } from './HistoryDialog';
import { countText, deltaTone, scoreOutOf100, signedDelta } from './scoreFigures';

interface EntryDetailsPanelProps {
  entry: ScanHistoryEntry;
  change: EntryChange | null;
  onClose: () => void;
}

interface FigureProps {
  label: string;
  value: ReactNode;
  tone?: string;
  wide?: boolean;
}

function Figure({ label, value, tone, wide = false }: FigureProps) {
  return (
    <div className={wide ? 'history-figure history-figure-wide' : 'history-figure'}>
      <dt>{label}</dt>
      <dd className={tone ? `ops-text-${tone}` : undefined}>{value}</dd>
    </div>
  );
}

export function EntryDetailsPanel({ entry, change, onClose }: EntryDetailsPanelProps) {
  const { locale, text } = useLanguage();
  const closeButton = useRef<HTMLButtonElement>(null);
  const recordedBy = readRecordedBy(entry);
  return (
    <HistoryDialog label={text('history.details')} initialFocus={closeButton} onClose={onClose}>
      <header className="history-dialog-header">
        <div>
          <p className="view-eyebrow">{text('history.details')}</p>
          <h2>{operationsDateTime(entry.finishedAt, locale)}</h2>
          <p className="history-dialog-scan-id">{entry.scanId}</p>
          {recordedBy && (
            <p className="history-dialog-recorded">{text('history.recordedBy', recordedBy)}</p>
          )}
          {entry.simulated === true && <SimulatedMark />}
        </div>
        <button ref={closeButton} type="button" className="secondary-button" onClick={onClose}>
          {text('common.close')}
        </button>
      </header>
      <div className="history-dialog-body">
        <dl className="history-figures">
          <Figure label={text('history.healthScore')} value={scoreOutOf100(entry.healthScore)} />
          <Figure
            label={text('history.scoreChange')}
            value={change ? signedDelta(change.scoreDelta) : '—'}
            tone={change ? deltaTone(change.scoreDelta) : undefined}
          />
          <Figure label={text('history.duration')} value={scanDurationText(entry.durationMs)} />
          <Figure label={text('history.problems')} value={countText(entry.problemCount)} />
        </dl>
        {change && (
          <section className="history-dialog-section">
            <h3>{text('history.sincePrevious')}</h3>
            <dl className="history-figures">
              <Figure
                label={text('history.resolvedLabel')}
                value={change.resolved.length}
                tone="healthy"
              />
              <Figure
                label={text('history.newLabel')}
                value={change.added.length}
                tone="critical"
              />
              <Figure label={text('history.remainingLabel')} value={change.remaining.length} />
            </dl>
          </section>
        )}
        <section className="history-dialog-section">
          <h3>{text('history.problemSnapshot')}</h3>
          {entry.problems.length === 0 ? (
            <p className="ops-text-healthy">{text('history.noProblems')}</p>
          ) : (
            <ul className="history-snapshot">
              {entry.problems.map((problem, index) => {
                const severity = severityBadge(problem.severity);
                return (
                  // Stored lists are not checked for repeated ids; the position is unique.
                  <li key={`${problem.id}-${index}`}>
                    <span className="history-snapshot-title">{problem.title || problem.id}</span>
                    <span className="history-snapshot-meta">
                      {`${confidencePercent(problem.confidence)} ${text('history.confidence')}`}
                    </span>
                    <span className={`history-chip history-severity-${severity.tone}`}>
                      {text(severity.textKey)}
                    </span>
                  </li>
                );
              })}
            </ul>
          )}
        </section>
        <dl className="history-figures history-dialog-section">
          <Figure label={text('history.diagnoses')} value={countText(entry.diagnosisCount)} />
          <Figure label={text('history.signalsLabel')} value={countText(entry.signalCount)} />
          <Figure
            label={text('history.warningSignals')}
            value={countText(entry.warningSignalCount)}
          />
          <Figure
            label={text('history.criticalSignals')}
            value={countText(entry.criticalSignalCount)}
          />
          <Figure label={text('history.endpoint')} value={entry.computerName || '—'} wide />
        </dl>
      </div>
    </HistoryDialog>
  );
}
