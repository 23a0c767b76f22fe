// The problem detail drawer: what is wrong with one problem of the scan, why the analysis thinks
// so, what it costs the health score and how to fix it. It follows the shell's selection and
// draws nothing while no problem of the scan is selected.
import { useId, useMemo, useRef } from 'react';
import { problemDisplayText, problemExplanationText } from '../../engine/telvoraEngine';
import { useLanguage } from '../../i18n/LanguageProvider';
import type { AnalysisResult, Problem } from '../../model/analysisRecords';
import { CausalChain } from './CausalChain';
import { DrawerDialog } from './DrawerDialog';
import { DrawerHeader } from './DrawerHeader';
import { drawerSections } from './drawerSections';
import { DrawerSectionFrame } from './DrawerSectionFrame';
import { HealthImpactSection } from './HealthImpactSection';
import { plansOfProblem } from './problemPlans';
import { RecommendedActionSection } from './RecommendedActionSection';
import { RelatedFindingsSection } from './RelatedFindingsSection';
import { TechnicalEvidenceSection } from './TechnicalEvidenceSection';
import { TemporalContextSection } from './TemporalContextSection';

interface ProblemDrawerProps {
  scan: AnalysisResult;
  problemId: string | null;
  onClose: () => void;
  runPostRemediationScan: () => Promise<AnalysisResult>;
  adoptScan: (result: AnalysisResult) => Promise<void>;
}

export function ProblemDrawer({ scan, problemId, ...rest }: ProblemDrawerProps) {
  const problem =
    problemId === null ? undefined : scan.problems.find((entry) => entry.id === problemId);
  if (!problem) return null;
  return <OpenProblemDrawer key={problem.id} scan={scan} problem={problem} {...rest} />;
}

function orDash(value: string | undefined): string {
  return value === undefined || value.trim() === '' ? '—' : value;
}

function OpenProblemDrawer({
  scan,
  problem,
  onClose,
  runPostRemediationScan,
  adoptScan,
}: Omit<ProblemDrawerProps, 'problemId'> & { problem: Problem }) {
  const { locale, text } = useLanguage();
  const titleId = useId();
  const closeButton = useRef<HTMLButtonElement>(null);
  const display = useMemo(() => problemDisplayText(problem, locale), [problem, locale]);
  const explanation = useMemo(() => problemExplanationText(problem, locale), [problem, locale]);
  const plans = useMemo(
    () => plansOfProblem(scan.remediationPlans ?? [], problem.id),
    [scan.remediationPlans, problem.id],
  );
  const related = problem.relatedDiagnoses ?? [];
  const sections = drawerSections(problem, explanation.analysisLimits);

  return (
    <DrawerDialog labelledBy={titleId} initialFocus={closeButton} onClose={onClose}>
      {sections.map((section) => {
        switch (section) {
          case 'header':
            return (
              <DrawerHeader
                key={section}
                titleId={titleId}
                title={display.title}
                severity={problem.severity}
                confidence={problem.confidence}
                closeButton={closeButton}
                onClose={onClose}
              />
            );
          case 'whatsWrong':
            return (
              <DrawerSectionFrame key={section} heading={text('drawer.whatsWrong')}>
                <p>{orDash(display.summary)}</p>
              </DrawerSectionFrame>
            );
          case 'currentImpact':
            return (
              <DrawerSectionFrame key={section} heading={text('drawer.currentImpact')}>
                <p>{orDash(display.impact)}</p>
              </DrawerSectionFrame>
            );
          case 'why':
            return (
              <DrawerSectionFrame key={section} heading={text('drawer.why')}>
                <p className="drawer-strong">{orDash(display.headline)}</p>
                <CausalChain
                  steps={problem.explanation?.causalChain ?? []}
                  sentences={explanation.causalSteps}
                />
              </DrawerSectionFrame>
            );
          case 'temporalContext':
            return problem.temporalCorrelation ? (
              <TemporalContextSection key={section} correlation={problem.temporalCorrelation} />
            ) : null;
          case 'healthScoreImpact':
            return problem.healthImpact ? (
              <HealthImpactSection
                key={section}
                impact={problem.healthImpact}
                severity={problem.severity}
              />
            ) : null;
          case 'recommendedAction':
            return (
              <RecommendedActionSection
                key={section}
                recommendedAction={display.recommendedAction}
                estimatedFixTime={display.estimatedFixTime}
                affectedDiagnosisCount={problem.affectedDiagnosisCount}
                plans={plans}
                scan={scan}
                runPostRemediationScan={runPostRemediationScan}
                adoptScan={adoptScan}
              />
            );
          case 'relatedFindings':
            return (
              <RelatedFindingsSection
                key={section}
                related={related}
                findings={explanation.relatedFindings}
              />
            );
          case 'technicalEvidence':
            return (
              <TechnicalEvidenceSection
                key={section}
                rootDiagnosisId={problem.rootCause?.id}
                category={problem.category}
                evidenceIds={problem.evidenceIds ?? []}
              />
            );
          case 'analysisLimits':
            return (
              <DrawerSectionFrame key={section} heading={text('drawer.analysisLimits')}>
                <ul className="drawer-lines">
                  {explanation.analysisLimits.map((line, index) => (
                    <li key={index}>{line}</li>
                  ))}
                </ul>
              </DrawerSectionFrame>
            );
        }
      })}
    </DrawerDialog>
  );
}
