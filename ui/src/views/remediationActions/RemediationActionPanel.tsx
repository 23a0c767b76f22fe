// Preview and run buttons of one available remediation, the confirmation before a real run,
// the live progress and the session result. What it shows follows the page's run registry, so
// leaving and coming back during a run shows the run still going.
import { useEffect, useId, useRef, useState } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import type { AnalysisResult, RemediationPlan, ScanTarget } from '../../model/analysisRecords';
import { pageRemediationRuns } from '../../remediation/pageRemediationRuns';
import type { RemediationMode, RemediationSession } from '../../remediation/remediationRecords';
import { saveRemediationSession } from '../../remediation/remediationSessionStore';
import { ConfirmRemediationDialog } from './ConfirmRemediationDialog';
import { localizedDefinition } from './localizedDefinition';
import { RemediationProgressPanel } from './RemediationProgressPanel';
import { RemediationSessionResult } from './RemediationSessionResult';
import { useRemediationRunState } from './useRemediationRunState';
import '../../styles/operations.css';

export interface RemediationActionPanelProps {
  plan: RemediationPlan;
  target: ScanTarget;
  beforeScan: AnalysisResult;
  runPostRemediationScan: () => Promise<AnalysisResult>;
  adoptScan: (result: AnalysisResult) => Promise<void>;
  onSessionFinished?: (session: RemediationSession) => void;
}

export function RemediationActionPanel(props: RemediationActionPanelProps) {
  const { plan, target } = props;
  const { locale, text } = useLanguage();
  const describedBy = useId();
  const runState = useRemediationRunState(plan.remediationId, target.computerName);
  const [confirming, setConfirming] = useState(false);
  const runButton = useRef<HTMLButtonElement>(null);
  const progressPanel = useRef<HTMLDivElement>(null);
  const focusAfterClose = useRef<'run' | 'progress' | null>(null);
  // A run outlives the render that started it: its end is handled with the latest props.
  const latest = useRef(props);
  useEffect(() => {
    latest.current = props;
  });

  useEffect(() => {
    if (confirming || focusAfterClose.current === null) return;
    const target = focusAfterClose.current === 'progress' ? progressPanel.current : null;
    focusAfterClose.current = null;
    (target ?? runButton.current)?.focus();
  }, [confirming, runState]);

  if (plan.availability !== 'available' || !plan.definition) return null;
  const definition = localizedDefinition(plan.definition, locale);
  const running = runState.isRunning;

  const start = (mode: RemediationMode) => {
    const { beforeScan, runPostRemediationScan } = latest.current;
    pageRemediationRuns
      .start({
        plan,
        request: {
          remediationId: plan.remediationId,
          target,
          mode,
          confirmed: mode === 'execute',
        },
        beforeScan,
        runPostRemediationScan,
      })
      .then(
        async (session) => {
          await saveRemediationSession(session);
          latest.current.onSessionFinished?.(session);
          if (session.afterScan) await latest.current.adoptScan(session.afterScan);
        },
        // The registry already holds the error; the panel shows it.
        () => undefined,
      );
  };

  const cancel = () => {
    focusAfterClose.current = 'run';
    setConfirming(false);
  };
  const confirm = () => {
    focusAfterClose.current = 'progress';
    setConfirming(false);
    start('execute');
  };

  return (
    <div className="ops-action-panel">
      <span id={describedBy} className="visually-hidden">
        {definition.title}
      </span>
      <div className="ops-action-buttons">
        {definition.supportsDryRun === true && (
          <button
            type="button"
            className="secondary-button"
            disabled={running}
            aria-describedby={describedBy}
            onClick={() => start('dry_run')}
          >
            {text(running ? 'remediation.working' : 'remediation.preview')}
          </button>
        )}
        <button
          ref={runButton}
          type="button"
          className="primary-button"
          disabled={running}
          aria-describedby={describedBy}
          onClick={() => setConfirming(true)}
        >
          {text(running ? 'remediation.fixing' : 'remediation.runFix')}
        </button>
      </div>
      {running && <RemediationProgressPanel ref={progressPanel} session={runState.session} />}
      {runState.error && (
        <p className="ops-action-error" role="alert">
          {runState.error}
        </p>
      )}
      {!running && runState.session && <RemediationSessionResult session={runState.session} />}
      {confirming && (
        <ConfirmRemediationDialog definition={definition} onCancel={cancel} onConfirm={confirm} />
      )}
    </div>
  );
}
