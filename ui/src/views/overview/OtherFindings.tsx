import { diagnosisDisplayText } from '../../engine/telvoraEngine';
import { useLanguage } from '../../i18n/LanguageProvider';
import type { Diagnosis } from '../../model/analysisRecords';
import { confidencePercent } from './confidencePercent';
import { SeverityDot } from './SeverityDot';

// Findings that no root cause explains; the caller leaves the block out when there are none.
export function OtherFindings({ findings }: { findings: Diagnosis[] }) {
  const { locale, text } = useLanguage();
  return (
    <section className="card overview-findings" aria-labelledby="overview-findings-title">
      <h2 id="overview-findings-title">{text('health.otherFindings')}</h2>
      <p className="overview-muted">{text('findings.subtitle')}</p>
      <ul className="overview-finding-list">
        {findings.map((finding, index) => {
          const shown = diagnosisDisplayText(finding, locale);
          return (
            <li key={`${finding.id}-${index}`} className="overview-finding">
              <SeverityDot severity={finding.severity} />
              <span className="overview-finding-title">{shown.title || '—'}</span>
              <span className="overview-finding-summary">{shown.summary || '—'}</span>
              <span className="overview-finding-confidence">
                {confidencePercent(finding.confidence)}
              </span>
            </li>
          );
        })}
      </ul>
    </section>
  );
}
