import { diagnosisDisplayText } from '../../engine/telvoraEngine';
import { useLanguage } from '../../i18n/LanguageProvider';
import type { AnalysisResult } from '../../model/analysisRecords';
import { confidencePercent } from './confidencePercent';
import { moduleStateWords } from './moduleStateWords';
import { moduleSummary } from './moduleSummary';
import { SeverityDot } from './SeverityDot';
import { moduleLabel } from './sourceLabel';
import { technicalDiagnosisOrder } from './technicalDiagnosisOrder';

// Collapsed: what the analysis rests on, for whoever wants to check it.
export function TechnicalData({ scan }: { scan: AnalysisResult }) {
  const { locale, text } = useLanguage();
  const sources = moduleSummary(scan.signals, null);
  return (
    <details className="card overview-technical">
      <summary>
        <h2>
          {text('technical.data', {
            diagnoses: scan.diagnoses.length,
            signals: scan.signals.length,
          })}
        </h2>
      </summary>
      <div className="overview-technical-body">
        <h3>{text('technical.diagnoses')}</h3>
        {scan.diagnoses.length === 0 ? (
          <p className="overview-muted">{text('comparison.none')}</p>
        ) : (
          <ul className="overview-technical-diagnoses">
            {technicalDiagnosisOrder(scan.diagnoses).map((diagnosis, index) => {
              const shown = diagnosisDisplayText(diagnosis, locale);
              return (
                <li key={`${diagnosis.id}-${index}`} className="overview-technical-diagnosis">
                  <SeverityDot severity={diagnosis.severity} />
                  <span className="overview-finding-title">{shown.title || '—'}</span>
                  <span className="overview-finding-confidence">
                    {confidencePercent(diagnosis.confidence)}
                  </span>
                  <span className="overview-finding-summary">{shown.recommendedAction || '—'}</span>
                </li>
              );
            })}
          </ul>
        )}
        <h3>{text('technical.collectedSignals')}</h3>
        <ul className="overview-signal-cards">
          {sources.map((source) => {
            const word = moduleStateWords[source.state];
            return (
              <li key={source.source} className="overview-signal-card">
                <span className="overview-module-label">{moduleLabel(source.source, text)}</span>
                <span className={`overview-module-state tone-text-${word.tone}`}>
                  {text(word.key)}
                </span>
                <span className="overview-signal-card-summary">
                  {text('technical.summary', {
                    total: source.total,
                    warnings: source.warning,
                    critical: source.critical,
                  })}
                </span>
              </li>
            );
          })}
        </ul>
      </div>
    </details>
  );
}
