import { useLanguage } from '../../i18n/LanguageProvider';
import type { AnalysisResult, RemediationPlan } from '../../model/analysisRecords';
import { DrawerSectionFrame } from './DrawerSectionFrame';
import { FactList } from './FactList';
import { actionablePlans, fixWordKey } from './problemPlans';
import { RemediationActionSlot } from './RemediationActionSlot';

interface RecommendedActionSectionProps {
  recommendedAction: string;
  estimatedFixTime: string;
  affectedDiagnosisCount: unknown;
  plans: readonly RemediationPlan[];
  scan: AnalysisResult;
  runPostRemediationScan: () => Promise<AnalysisResult>;
  adoptScan: (result: AnalysisResult) => Promise<void>;
}

export function RecommendedActionSection({
  recommendedAction,
  estimatedFixTime,
  affectedDiagnosisCount,
  plans,
  scan,
  runPostRemediationScan,
  adoptScan,
}: RecommendedActionSectionProps) {
  const { text } = useLanguage();
  const fixKey = fixWordKey(plans);
  const facts = [
    {
      label: text('drawer.estimatedTime'),
      value: estimatedFixTime?.trim() ? estimatedFixTime : text('drawer.reviewRequired'),
    },
    { label: text('drawer.telvoraFix'), value: text(fixKey) },
    {
      label: text('drawer.affectedFindings'),
      value:
        typeof affectedDiagnosisCount === 'number' && Number.isFinite(affectedDiagnosisCount)
          ? String(affectedDiagnosisCount)
          : '—',
    },
  ];
  return (
    <DrawerSectionFrame heading={text('drawer.recommendedAction')}>
      {fixKey === 'drawer.available' && (
        <div className="drawer-callout">
          <p className="drawer-strong">{text('drawer.telvoraCanFixTitle')}</p>
          <p>{text('drawer.telvoraCanFixDescription')}</p>
        </div>
      )}
      <div className="drawer-box">
        <p>{recommendedAction?.trim() ? recommendedAction : '—'}</p>
        <FactList facts={facts} />
      </div>
      {actionablePlans(plans).map((plan) => (
        <RemediationActionSlot
          key={plan.id}
          plan={plan}
          target={scan.target}
          beforeScan={scan}
          runPostRemediationScan={runPostRemediationScan}
          adoptScan={adoptScan}
        />
      ))}
    </DrawerSectionFrame>
  );
}
