import { useId } from 'react';
import { diagnosisDisplayText } from '../../engine/telvoraEngine';
import { useLanguage } from '../../i18n/LanguageProvider';
import type { Diagnosis } from '../../model/analysisRecords';
import { missingValue } from './rawReading';
import { severityChipKey, severityChipTone } from './severityOrder';

// The dictionary keys of one view's assessment block.
export interface AssessmentKeys {
  title: string;
  healthyTitle: string;
  healthyDescription: string;
  probableCause: string;
  recommendedAction: string;
  // Views that rank their findings show severity and confidence; the key names the word after
  // the percentage.
  confidence?: string;
}

function confidenceText(confidence: unknown, word: string): string {
  return typeof confidence === 'number' && Number.isFinite(confidence)
    ? `${confidence}% ${word}`
    : missingValue;
}

// The engine's findings on the subsystem with their narratives, or the all-clear.
export function DiagnosisCards({
  diagnoses,
  keys,
}: {
  diagnoses: readonly Diagnosis[];
  keys: AssessmentKeys;
}) {
  const { locale, text } = useLanguage();
  const titleId = useId();
  return (
    <section className="card inv-card" aria-labelledby={titleId}>
      <h2 id={titleId}>{text(keys.title)}</h2>
      {diagnoses.length === 0 ? (
        <div className="inv-all-clear">
          <p className="inv-all-clear-title">{text(keys.healthyTitle)}</p>
          <p>{text(keys.healthyDescription)}</p>
        </div>
      ) : (
        <ul className="inv-diagnoses">
          {diagnoses.map((diagnosis, index) => {
            const narrative = diagnosisDisplayText(diagnosis, locale);
            return (
              <li key={`${diagnosis.id}-${index}`} className="inv-diagnosis">
                {keys.confidence !== undefined && (
                  <div className="inv-diagnosis-meta">
                    <span
                      className={`severity-badge severity-${severityChipTone(diagnosis.severity)}`}
                    >
                      {text(severityChipKey(diagnosis.severity))}
                    </span>
                    <span className="inv-muted">
                      {confidenceText(diagnosis.confidence, text(keys.confidence))}
                    </span>
                  </div>
                )}
                <h3>{narrative.title || missingValue}</h3>
                <p>{narrative.summary || missingValue}</p>
                {narrative.probableCause && (
                  <>
                    <p className="inv-label">{text(keys.probableCause)}</p>
                    <p>{narrative.probableCause}</p>
                  </>
                )}
                {narrative.recommendedAction && (
                  <>
                    <p className="inv-label">{text(keys.recommendedAction)}</p>
                    <p>{narrative.recommendedAction}</p>
                  </>
                )}
              </li>
            );
          })}
        </ul>
      )}
    </section>
  );
}
