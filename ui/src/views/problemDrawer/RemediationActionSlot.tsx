// Where the remediation action panel of an available plan goes: the same panel as the
// remediation center's, so a run started here is the one the center shows.
import type { ComponentType } from 'react';
import type { AnalysisResult, RemediationPlan, ScanTarget } from '../../model/analysisRecords';
import { RemediationActionPanel } from '../remediationActions/RemediationActionPanel';

export interface RemediationActionSlotProps {
  plan: RemediationPlan;
  target: ScanTarget;
  beforeScan: AnalysisResult;
  runPostRemediationScan: () => Promise<AnalysisResult>;
  adoptScan: (result: AnalysisResult) => Promise<void>;
}

export const RemediationActionSlot: ComponentType<RemediationActionSlotProps> =
  RemediationActionPanel;
