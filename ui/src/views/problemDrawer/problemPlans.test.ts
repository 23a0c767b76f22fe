import { describe, expect, it } from 'vitest';
import type { RemediationPlan } from '../../model/analysisRecords';
import { actionablePlans, fixWordKey, plansOfProblem } from './problemPlans';

function plan(id: string, availability: string, problemIds: string[], withDefinition = true) {
  return {
    id,
    remediationId: id,
    availability,
    diagnosisIds: [],
    problemIds,
    ...(withDefinition ? { definition: { id } } : {}),
  } as unknown as RemediationPlan;
}

describe('plans of a problem', () => {
  it('keeps the plans that name the problem, in scan order, and survives plans without ids', () => {
    const plans = [
      plan('a', 'available', ['problem.x', 'problem.y']),
      plan('b', 'planned', ['problem.y']),
      { id: 'c', availability: 'available' } as unknown as RemediationPlan,
      plan('d', 'planned', ['problem.x']),
    ];
    expect(plansOfProblem(plans, 'problem.x').map((p) => p.id)).toEqual(['a', 'd']);
    expect(plansOfProblem(plans, 'problem.z')).toEqual([]);
  });

  it.each([
    [[plan('a', 'planned', []), plan('b', 'available', [])], 'drawer.available'],
    [[plan('a', 'planned', []), plan('b', 'unavailable', [])], 'drawer.planned'],
    [[], 'drawer.manual'],
  ])('fix word of %j is %s', (plans, key) => {
    expect(fixWordKey(plans)).toBe(key);
  });

  it('gives an action panel only to available plans that carry their definition', () => {
    const plans = [
      plan('ready', 'available', []),
      plan('bare', 'available', [], false),
      plan('later', 'planned', []),
    ];
    expect(actionablePlans(plans).map((p) => p.id)).toEqual(['ready']);
    expect(actionablePlans([plan('later', 'planned', [])])).toEqual([]);
  });
});
