// Why a plan is offered, in words: the titles of the scan's problems that call for it, then those
// of its diagnoses, each title once.
import type { Diagnosis, Problem, RemediationPlan } from '../../model/analysisRecords';

export interface PlanEvidenceSource {
  problems: readonly Problem[];
  diagnoses: readonly Diagnosis[];
}

export function evidenceTitles(
  plan: RemediationPlan,
  scan: PlanEvidenceSource,
  problemTitle: (problem: Problem) => string,
  diagnosisTitle: (diagnosis: Diagnosis) => string,
): string[] {
  const problemIds = new Set(Array.isArray(plan.problemIds) ? plan.problemIds : []);
  const diagnosisIds = new Set(Array.isArray(plan.diagnosisIds) ? plan.diagnosisIds : []);
  const titles = [
    ...(Array.isArray(scan.problems) ? scan.problems : [])
      .filter((problem) => problemIds.has(problem.id))
      .map(problemTitle),
    ...(Array.isArray(scan.diagnoses) ? scan.diagnoses : [])
      .filter((diagnosis) => diagnosisIds.has(diagnosis.id))
      .map(diagnosisTitle),
  ];
  return [...new Set(titles.filter((title) => title.trim() !== ''))];
}
