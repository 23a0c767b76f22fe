import { describe, expect, it } from 'vitest';
import type { RemediationDefinition, RemediationPlan } from '../../model/analysisRecords';
import type { SessionStatus } from '../../remediation/remediationRecords';
import { session } from '../remediationActions/sessionFixtures';
import { centerCounts, fixCardPlans, guidedPlans } from './centerCounts';

function plan(remediationId: string, availability: string, withDefinition = true): RemediationPlan {
  return {
    id: `remediation-plan.${remediationId}`,
    remediationId,
    availability,
    diagnosisIds: [],
    problemIds: [],
    ...(withDefinition && {
      definition: { id: remediationId, availability } as RemediationDefinition,
    }),
  };
}

const plans = [
  plan('componentStore.restoreHealth', 'available'),
  plan('custom.noDefinition', 'available', false),
  plan('network.renewIpConfiguration', 'planned'),
  plan('security.enableDefenderProtection', 'planned'),
  plan('manual.guided', 'manual_only'),
  plan('unknown.remediation', 'unsupported', false),
];

describe('remediation center figures', () => {
  it('counts plans by availability, an available plan without definition included', () => {
    const statuses: SessionStatus[] = [
      'succeeded',
      'partially_succeeded',
      'failed',
      'preview_ready',
      'running',
      'created',
    ];
    const sessions = statuses.map((status, index) => session({ sessionId: `s${index}`, status }));
    expect(centerCounts(plans, sessions)).toEqual({
      available: 2,
      planned: 2,
      plans: 6,
      completedSessions: 4,
    });
    expect(centerCounts([], [])).toEqual({
      available: 0,
      planned: 0,
      plans: 0,
      completedSessions: 0,
    });
  });

  it('draws a card only for an available plan with a definition, and a guided row for the rest', () => {
    expect(fixCardPlans(plans).map((entry) => entry.remediationId)).toEqual([
      'componentStore.restoreHealth',
    ]);
    expect(guidedPlans(plans).map((entry) => entry.remediationId)).toEqual([
      'network.renewIpConfiguration',
      'security.enableDefenderProtection',
      'manual.guided',
      'unknown.remediation',
    ]);
  });
});
