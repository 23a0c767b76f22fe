import { expect, it } from 'vitest';
import type { HealthImpact, Problem, TemporalCorrelation } from '../../model/analysisRecords';
import { drawerSections } from './drawerSections';

const bare = { relatedDiagnoses: [] } as unknown as Problem;
const correlation = { relationship: 'noneFound' } as TemporalCorrelation;
const impact = { penalty: 4 } as HealthImpact;
const related = [{ relationship: 'causes' }] as Problem['relatedDiagnoses'];

it('shows only the fixed sections for a problem with nothing optional to say', () => {
  expect(drawerSections(bare, [])).toEqual([
    'header',
    'whatsWrong',
    'currentImpact',
    'why',
    'recommendedAction',
    'technicalEvidence',
  ]);
  // A stored record without the list of related diagnoses reads as none.
  expect(drawerSections({} as Problem, [])).toEqual(drawerSections(bare, []));
});

it('places each optional section where it belongs when the problem warrants it', () => {
  const full = {
    temporalCorrelation: correlation,
    healthImpact: impact,
    relatedDiagnoses: related,
  } as Problem;
  expect(drawerSections(full, ['One limit.'])).toEqual([
    'header',
    'whatsWrong',
    'currentImpact',
    'why',
    'temporalContext',
    'healthScoreImpact',
    'recommendedAction',
    'relatedFindings',
    'technicalEvidence',
    'analysisLimits',
  ]);
});

it.each([
  [{ ...bare, temporalCorrelation: correlation }, [], 'temporalContext'],
  [{ ...bare, healthImpact: impact }, [], 'healthScoreImpact'],
  [{ ...bare, relatedDiagnoses: related }, [], 'relatedFindings'],
  [bare, ['A limit.'], 'analysisLimits'],
])('adds only %s when that alone is present', (problem, limits, section) => {
  const shown = drawerSections(problem as Problem, limits);
  const added = shown.filter((entry) => !drawerSections(bare, []).includes(entry));
  expect(added).toEqual([section]);
});
