// One available fix: what it does, its risk, duration and requirements, why it is offered, and
// its action panel.
import { useId } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import type { AnalysisResult, RemediationPlan } from '../../model/analysisRecords';
import type { RemediationSession } from '../../remediation/remediationRecords';
import { localizedDefinition } from '../remediationActions/localizedDefinition';
import {
  narrativeDiagnosisTitle,
  narrativeProblemTitle,
} from '../remediationActions/narrativeTitles';
import { RemediationActionPanel } from '../remediationActions/RemediationActionPanel';
import { cardRiskKey } from '../remediationActions/riskLabels';
import { evidenceTitles } from './evidenceTitles';

interface FixCardProps {
  plan: RemediationPlan;
  scan: AnalysisResult;
  runPostRemediationScan: () => Promise<AnalysisResult>;
  adoptScan: (result: AnalysisResult) => Promise<void>;
  onSessionFinished: (session: RemediationSession) => void;
}

export function FixCard({
  plan,
  scan,
  runPostRemediationScan,
  adoptScan,
  onSessionFinished,
}: FixCardProps) {
  const { locale, text } = useLanguage();
  const titleId = useId();
  if (!plan.definition) return null;
  const definition = localizedDefinition(plan.definition, locale);
  const titles = evidenceTitles(
    plan,
    scan,
    (problem) => narrativeProblemTitle(problem, locale),
    (diagnosis) => narrativeDiagnosisTitle(diagnosis, locale),
  );
  const chips = [
    text(cardRiskKey(definition.risk)),
    typeof definition.estimatedDuration === 'string' ? definition.estimatedDuration : '',
    definition.requiresAdministrator === true ? text('operations.adminRequired') : '',
    definition.rebootRequired === true ? text('operations.rebootRequired') : '',
    definition.supportsDryRun === true ? text('operations.dryRunSupported') : '',
  ].filter((chip) => chip.trim() !== '');
  return (
    <article
      className="ops-fix-card"
      aria-labelledby={titleId}
      data-remediation={plan.remediationId}
    >
      <div className="ops-card-head">
        <h3 id={titleId}>{definition.title || plan.remediationId}</h3>
        <span className="ops-badge ops-badge-healthy">{text('operations.available')}</span>
      </div>
      {definition.description && <p className="ops-card-description">{definition.description}</p>}
      <ul className="ops-chips">
        {chips.map((chip, index) => (
          <li key={index} className="ops-chip">
            {chip}
          </li>
        ))}
      </ul>
      {titles.length > 0 && (
        <details className="ops-why">
          <summary>{text('operations.explainWhy')}</summary>
          <p>{text('operations.whyAvailable')}</p>
          <ul>
            {titles.slice(0, 3).map((title) => (
              <li key={title}>{`• ${title}`}</li>
            ))}
          </ul>
        </details>
      )}
      <RemediationActionPanel
        plan={plan}
        target={scan.target}
        beforeScan={scan}
        runPostRemediationScan={runPostRemediationScan}
        adoptScan={adoptScan}
        onSessionFinished={onSessionFinished}
      />
    </article>
  );
}
