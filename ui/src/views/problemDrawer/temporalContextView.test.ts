import { describe, expect, it } from 'vitest';
import type { TemporalCorrelation, TriggerCandidate } from '../../model/analysisRecords';
import { temporalContextView } from './temporalContextView';

const trigger = {
  id: 'windowsUpdate:2026-01-01T00:00:00Z:KB1',
  kind: 'windowsUpdate',
  title: 'Windows update installed',
  observedAt: '2026-01-01T00:00:00Z',
  confidence: 86.5,
} as TriggerCandidate;

function correlation(relationship: string, withTrigger: boolean): TemporalCorrelation {
  return {
    relationship,
    confidence: withTrigger ? 86.5 : 0,
    possibleTrigger: withTrigger ? trigger : null,
    explanation: 'Engine explanation.',
  };
}

describe('temporal context with a possible trigger', () => {
  it.each([
    ['strongTemporalRelationship', 'en', 'Strong temporal relationship'],
    ['possibleTrigger', 'en', 'Possible trigger'],
    ['weakTemporalRelationship', 'en', 'Possible trigger'],
    ['strongTemporalRelationship', 'fr', 'Relation temporelle forte'],
    ['weakTemporalRelationship', 'fr', 'Déclencheur possible'],
  ] as const)('%s in %s reads %j', (relationship, locale, eyebrow) => {
    expect(temporalContextView(correlation(relationship, true), locale)).toMatchObject({
      kind: 'trigger',
      eyebrow,
      triggerTitle: 'Windows update installed',
      explanation: 'Engine explanation.',
    });
  });

  it('names the confidence rounded and says proximity is no proof, in each language', () => {
    expect(temporalContextView(correlation('possibleTrigger', true), 'en')).toMatchObject({
      heading: 'Temporal context',
      confidenceBadge: 'Temporal confidence 87%',
      note: 'Temporal proximity is a troubleshooting clue, not proof of causality.',
    });
    expect(temporalContextView(correlation('possibleTrigger', true), 'fr')).toMatchObject({
      heading: 'Contexte temporel',
      confidenceBadge: 'Confiance temporelle 87%',
      note: 'Une proximité temporelle est un indice de troubleshooting, pas une preuve de causalité.',
    });
  });

  it('shows dashes and no badge for a trigger with missing fields', () => {
    const broken = {
      relationship: 'possibleTrigger',
      possibleTrigger: { id: 'x' },
    } as unknown as TemporalCorrelation;
    expect(temporalContextView(broken, 'en')).toMatchObject({
      triggerTitle: '—',
      confidenceBadge: null,
      explanation: '—',
    });
  });
});

describe('temporal context without a trigger', () => {
  it.each([
    ['unknown', 'en', 'Insufficient dated evidence'],
    ['noneFound', 'en', 'No plausible recent trigger identified'],
    ['unknown', 'fr', 'Preuves datées insuffisantes'],
    ['noneFound', 'fr', 'Aucun déclencheur récent plausible identifié'],
  ] as const)('%s in %s reads %j', (relationship, locale, verdict) => {
    expect(temporalContextView(correlation(relationship, false), locale)).toEqual({
      kind: 'noTrigger',
      heading: locale === 'en' ? 'Temporal context' : 'Contexte temporel',
      verdict,
      explanation: 'Engine explanation.',
    });
  });
});
