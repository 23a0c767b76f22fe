// The three figures of the health strip.
import type { AnalysisResult } from '../../model/analysisRecords';
import { isPlanAvailable } from './availableFixes';

export interface OverviewCounters {
  priorityProblems: number;
  otherFindings: number;
  fixesAvailable: number;
}

type CountedScan = Pick<AnalysisResult, 'problems' | 'ungroupedDiagnoses' | 'remediationPlans'>;

export function overviewCounters(scan: CountedScan): OverviewCounters {
  return {
    priorityProblems: scan.problems.filter(
      (problem) => problem.severity === 'critical' || problem.severity === 'high',
    ).length,
    otherFindings: scan.ungroupedDiagnoses.length,
    fixesAvailable: scan.remediationPlans.filter(isPlanAvailable).length,
  };
}
