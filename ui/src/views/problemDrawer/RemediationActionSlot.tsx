// Where the remediation action panel of an available plan goes. The panel (preview, confirm,
// run and validate) is built with the operations views; until then the slot draws nothing.
import type { ComponentType } from 'react';
import type { AnalysisResult, RemediationPlan, ScanTarget } from '../../model/analysisRecords';

export interface RemediationActionSlotProps {
  plan: RemediationPlan;
  target: ScanTarget;
  beforeScan: AnalysisResult;
  runPostRemediationScan: () => Promise<AnalysisResult>;
  adoptScan: (result: AnalysisResult) => Promise<void>;
}

export const RemediationActionSlot: ComponentType<RemediationActionSlotProps> = () => null;
