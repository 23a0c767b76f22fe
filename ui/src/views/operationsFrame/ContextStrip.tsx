// Five facts about the scan the page works on: which computer, how it was reached, its health,
// when it was taken and how long it took.
import { useLanguage } from '../../i18n/LanguageProvider';
import type { AnalysisResult } from '../../model/analysisRecords';
import { healthTone, operationsDateTime, scanDurationText } from './operationsFigures';

export interface ContextStripProps {
  /** The scan whose context is shown. */
  scan: AnalysisResult;
}

function shown(value: unknown): string {
  return typeof value === 'string' && value.trim() !== '' ? value : '—';
}

export function ContextStrip({ scan }: ContextStripProps) {
  const { locale, text } = useLanguage();
  const score = typeof scan.healthScore === 'number' ? scan.healthScore : Number.NaN;
  const scoreKnown = Number.isFinite(score);
  return (
    <dl className="ops-context">
      <div className="ops-context-item">
        <dt>{text('operationsUi.endpoint')}</dt>
        <dd className="ops-context-endpoint">{shown(scan.computerName)}</dd>
      </div>
      <div className="ops-context-item">
        <dt>{text('operationsUi.target')}</dt>
        <dd>
          {text(scan.target?.type === 'remote' ? 'operationsUi.remote' : 'operationsUi.local')}
        </dd>
      </div>
      <div className="ops-context-item">
        <dt>{text('operationsUi.health')}</dt>
        <dd className={scoreKnown ? `ops-text-${healthTone(score)}` : undefined}>
          {scoreKnown ? `${score}/100` : '—'}
        </dd>
      </div>
      <div className="ops-context-item">
        <dt>{text('operationsUi.lastScan')}</dt>
        <dd>{operationsDateTime(scan.finishedAt, locale)}</dd>
      </div>
      <div className="ops-context-item">
        <dt>{text('operationsUi.duration')}</dt>
        <dd>{scanDurationText(scan.durationMs)}</dd>
      </div>
    </dl>
  );
}
