// The four figures at the top of the remediation center. A plan counts by its availability
// alone: an available plan without a definition draws no card but still counts.
import type { RemediationPlan } from '../../model/analysisRecords';
import type { RemediationSession } from '../../remediation/remediationRecords';

export interface CenterCounts {
  available: number;
  planned: number;
  plans: number;
  completedSessions: number;
}

const completedStatuses: ReadonlySet<string> = new Set([
  'succeeded',
  'partially_succeeded',
  'failed',
  'preview_ready',
]);

export function centerCounts(
  plans: readonly RemediationPlan[],
  sessions: readonly RemediationSession[],
): CenterCounts {
  return {
    available: plans.filter((plan) => plan.availability === 'available').length,
    planned: plans.filter((plan) => plan.availability === 'planned').length,
    plans: plans.length,
    completedSessions: sessions.filter((session) => completedStatuses.has(session.status)).length,
  };
}

// Only available plans with a definition get a fix card (and so an action panel).
export function fixCardPlans(plans: readonly RemediationPlan[]): RemediationPlan[] {
  return plans.filter((plan) => plan.availability === 'available' && plan.definition);
}

export function guidedPlans(plans: readonly RemediationPlan[]): RemediationPlan[] {
  return plans.filter((plan) => plan.availability !== 'available');
}
