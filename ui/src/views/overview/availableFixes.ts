import type { RemediationPlan } from '../../model/analysisRecords';

export function isPlanAvailable(plan: RemediationPlan): boolean {
  return plan.availability === 'available';
}

export function problemHasAvailableFix(
  problemId: string,
  plans: readonly RemediationPlan[],
): boolean {
  return plans.some(
    (plan) =>
      isPlanAvailable(plan) &&
      Array.isArray(plan.problemIds) &&
      plan.problemIds.includes(problemId),
  );
}
