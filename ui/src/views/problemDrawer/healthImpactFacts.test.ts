import { describe, expect, it } from 'vitest';
import type { HealthImpact } from '../../model/analysisRecords';
import { healthImpactFacts } from './healthImpactFacts';
import { severityBadge } from './severityBadge';

const impact: HealthImpact = {
  penalty: 12.2,
  observedImpact: 'high',
  operationalImpact: 'noneObserved',
  recurrence: 'moderate',
  currentState: 'attention',
  recency: 'current',
  evidenceStrength: 'veryHigh',
};

describe('health impact facts', () => {
  it('names the eight facts in order, each level through its own dictionary family', () => {
    expect(healthImpactFacts(impact, 'high')).toEqual([
      { labelKey: 'drawer.healthPenalty', value: { kind: 'penalty', amount: '-12.2' } },
      { labelKey: 'drawer.observedImpact', value: { kind: 'text', key: 'drawer.impact.high' } },
      {
        labelKey: 'drawer.operationalImpact',
        value: { kind: 'text', key: 'drawer.operationalImpact.noneObserved' },
      },
      { labelKey: 'drawer.recurrence', value: { kind: 'text', key: 'drawer.impact.moderate' } },
      { labelKey: 'drawer.currentState', value: { kind: 'text', key: 'drawer.state.attention' } },
      { labelKey: 'drawer.recency', value: { kind: 'text', key: 'drawer.recency.current' } },
      {
        labelKey: 'drawer.evidenceStrength',
        value: { kind: 'text', key: 'drawer.impact.veryHigh' },
      },
      { labelKey: 'drawer.baseSeverity', value: { kind: 'text', key: 'severity.high' } },
    ]);
  });

  it('shows a dash for levels and penalties the dictionary cannot word', () => {
    const odd = {
      penalty: Number.NaN,
      observedImpact: 'extreme',
      operationalImpact: 'moderate', // a level of another family
      recurrence: undefined,
      currentState: 'active',
      recency: null,
      evidenceStrength: 7,
    } as unknown as HealthImpact;
    const values = healthImpactFacts(odd, 'low').map((fact) => fact.value);
    expect(values).toEqual([
      { kind: 'missing' },
      { kind: 'missing' },
      { kind: 'missing' },
      { kind: 'missing' },
      { kind: 'text', key: 'drawer.state.active' },
      { kind: 'missing' },
      { kind: 'missing' },
      { kind: 'text', key: 'severity.low' },
    ]);
  });

  it.each([
    [0, '-0'],
    [36, '-36'],
    [4.6000000001, '-4.6'],
  ])('penalty %j reads %j', (penalty, amount) => {
    expect(healthImpactFacts({ ...impact, penalty }, 'high')[0]?.value).toEqual({
      kind: 'penalty',
      amount,
    });
  });
});

it.each([
  ['critical', 'critical', 'severity.critical'],
  ['high', 'high', 'severity.high'],
  ['medium', 'medium', 'severity.medium'],
  ['low', 'info', 'severity.low'],
  ['none', 'info', 'severity.info'],
  ['bogus', 'info', 'severity.info'],
  [undefined, 'info', 'severity.info'],
])('severity %j is drawn %s with %s', (severity, tone, textKey) => {
  expect(severityBadge(severity)).toEqual({ tone, textKey });
});
