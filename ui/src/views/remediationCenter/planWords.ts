// The words of a plan the center cannot run: its availability badge and its explanation.
import type { RemediationDefinition, RemediationPlan } from '../../model/analysisRecords';

export function availabilityKey(availability: string): string {
  if (availability === 'planned') return 'operations.planned';
  if (availability === 'manual_only') return 'operations.manual';
  return 'operations.unsupported';
}

// The definition's description, else the plan's reason, else the general sentence (as a key).
export function guidedDescription(
  plan: RemediationPlan,
  definition: RemediationDefinition | undefined,
): { text: string } | { key: string } {
  if (definition && typeof definition.description === 'string' && definition.description.trim())
    return { text: definition.description };
  if (typeof plan.reasonUnavailable === 'string' && plan.reasonUnavailable.trim())
    return { text: plan.reasonUnavailable };
  return { key: 'operations.unavailableDescription' };
}
