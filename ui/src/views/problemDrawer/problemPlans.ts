import type { RemediationPlan } from '../../model/analysisRecords';

export function plansOfProblem(
  plans: readonly RemediationPlan[],
  problemId: string,
): RemediationPlan[] {
  return plans.filter(
    (plan) => Array.isArray(plan.problemIds) && plan.problemIds.includes(problemId),
  );
}

// The drawer's one-word answer to "can Telvora fix this?".
export function fixWordKey(plans: readonly RemediationPlan[]): string {
  if (plans.some((plan) => plan.availability === 'available')) return 'drawer.available';
  return plans.length > 0 ? 'drawer.planned' : 'drawer.manual';
}

// Only a plan that can run and says what it runs gets an action panel.
export function actionablePlans(plans: readonly RemediationPlan[]): RemediationPlan[] {
  return plans.filter((plan) => plan.availability === 'available' && plan.definition != null);
}
