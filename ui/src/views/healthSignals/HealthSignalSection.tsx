// The frame shared by the five health-signal sections: the area's state, its key figures, its
// own detail block, the engine's assessment and the signals it was built from.
import { useId } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import type { AnalysisResult } from '../../model/analysisRecords';
import '../../styles/healthSignals.css';
import { AssessmentCards } from './AssessmentCards';
import { areaViews } from './areaViews';
import { CollectedSignals } from './CollectedSignals';
import { areaDiagnoses, areaSignals, areaState, type HealthArea } from './healthArea';
import { KeyFigures } from './KeyFigures';
import { StateBadge } from './StateBadge';

export function HealthSignalSection({ area, scan }: { area: HealthArea; scan: AnalysisResult }) {
  const { locale, text } = useLanguage();
  const titleId = useId();
  const view = areaViews[area];
  const signals = areaSignals(scan.signals, area);
  const diagnoses = areaDiagnoses(scan.diagnoses, area);
  const { Detail } = view;
  return (
    <section className="hs-section" aria-labelledby={titleId}>
      <header className="view-header hs-header">
        <div>
          <p className="view-eyebrow">{text('healthSignals.eyebrow')}</p>
          <h1 id={titleId}>{text(view.titleKey)}</h1>
          <p>{text(view.subtitleKey)}</p>
        </div>
        <StateBadge state={areaState(signals)} />
      </header>
      {signals.length === 0 ? (
        <p className="card hs-card">{text('healthSignals.noData')}</p>
      ) : (
        <>
          <KeyFigures figures={view.figures(signals, { text, locale })} />
          <Detail signals={signals} />
          <AssessmentCards diagnoses={diagnoses} />
          <CollectedSignals signals={signals} />
          {view.closingNoteKey && <p className="hs-note">{text(view.closingNoteKey)}</p>}
        </>
      )}
    </section>
  );
}
