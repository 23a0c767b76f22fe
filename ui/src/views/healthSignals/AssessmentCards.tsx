import { useId } from 'react';
import { diagnosisDisplayText } from '../../engine/telvoraEngine';
import { useLanguage } from '../../i18n/LanguageProvider';
import type { Diagnosis } from '../../model/analysisRecords';
import { formatNumber, missingValue } from './valueFormats';

const severityWords = new Set(['critical', 'high', 'medium', 'low']);

// The engine's verdict on the area: its diagnoses with their narratives, or the all-clear. The
// all-clear follows the diagnoses only: a warning signal that raised no diagnosis is not a finding.
export function AssessmentCards({ diagnoses }: { diagnoses: readonly Diagnosis[] }) {
  const { locale, text } = useLanguage();
  const titleId = useId();
  return (
    <section className="card hs-card hs-assessment" aria-labelledby={titleId}>
      <h2 id={titleId}>{text('healthSignals.assessment')}</h2>
      {diagnoses.length === 0 ? (
        <div className="hs-healthy">
          <p className="hs-healthy-title">{text('healthSignals.healthyTitle')}</p>
          <p>{text('healthSignals.healthyDescription')}</p>
        </div>
      ) : (
        <ul className="hs-diagnoses">
          {diagnoses.map((diagnosis) => {
            const narrative = diagnosisDisplayText(diagnosis, locale);
            const severity = severityWords.has(diagnosis.severity) ? diagnosis.severity : 'info';
            const confidence = formatNumber(diagnosis.confidence);
            return (
              <li key={diagnosis.id} className="hs-diagnosis">
                <div className="hs-diagnosis-meta">
                  <span className={`severity-badge severity-${severity}`}>
                    {text(`severity.${severity}`)}
                  </span>
                  <span className="hs-muted">
                    {confidence === missingValue
                      ? missingValue
                      : `${confidence}% ${text('healthSignals.confidence')}`}
                  </span>
                </div>
                <h3>{narrative.title || missingValue}</h3>
                <p>{narrative.summary || missingValue}</p>
                <p className="hs-cause-label">{text('healthSignals.probableCause')}</p>
                <p>{narrative.probableCause || missingValue}</p>
              </li>
            );
          })}
        </ul>
      )}
    </section>
  );
}
