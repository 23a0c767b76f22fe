// A plan the center cannot run: what it would do, why it cannot run, and what called for it.
import { useLanguage } from '../../i18n/LanguageProvider';
import type { AnalysisResult, RemediationPlan } from '../../model/analysisRecords';
import { localizedDefinition } from '../remediationActions/localizedDefinition';
import {
  narrativeDiagnosisTitle,
  narrativeProblemTitle,
} from '../remediationActions/narrativeTitles';
import { cardRiskKey } from '../remediationActions/riskLabels';
import { evidenceTitles } from './evidenceTitles';
import { availabilityKey, guidedDescription } from './planWords';

interface GuidedRowProps {
  plan: RemediationPlan;
  scan: AnalysisResult;
}

export function GuidedRow({ plan, scan }: GuidedRowProps) {
  const { locale, text } = useLanguage();
  const definition = plan.definition ? localizedDefinition(plan.definition, locale) : undefined;
  const description = guidedDescription(plan, definition);
  const titles = evidenceTitles(
    plan,
    scan,
    (problem) => narrativeProblemTitle(problem, locale),
    (diagnosis) => narrativeDiagnosisTitle(diagnosis, locale),
  );
  const reason =
    typeof plan.reasonUnavailable === 'string' && plan.reasonUnavailable.trim()
      ? plan.reasonUnavailable
      : undefined;
  return (
    <li className="ops-guided-row" data-remediation={plan.remediationId}>
      <div className="ops-guided-main">
        <div className="ops-card-head">
          <h3>{definition?.title || plan.remediationId}</h3>
          <span className="ops-badge ops-badge-neutral">
            {text(availabilityKey(plan.availability))}
          </span>
        </div>
        <p className="ops-card-description">
          {'text' in description ? description.text : text(description.key)}
        </p>
        {titles.length > 0 && (
          <p className="ops-muted">
            {text('operations.triggeredBy', { evidence: titles.slice(0, 2).join(' · ') })}
          </p>
        )}
      </div>
      <div className="ops-guided-side">
        {definition && (
          <>
            {typeof definition.estimatedDuration === 'string' && definition.estimatedDuration && (
              <span>{definition.estimatedDuration}</span>
            )}
            <span>{text(cardRiskKey(definition.risk))}</span>
          </>
        )}
        {reason && <span className="ops-guided-reason">{reason}</span>}
      </div>
    </li>
  );
}
