import { expect, it } from 'vitest';
import type { Severity } from '../../model/analysisRecords';
import { diagnosis } from './overviewFixtures';
import { technicalDiagnosisOrder } from './technicalDiagnosisOrder';

it('orders diagnoses most severe first, unknown severities last, keeping ties in place', () => {
  const diagnoses = [
    ['a', 'low'],
    ['b', 'none'],
    ['c', 'high'],
    ['d', 'surprising'],
    ['e', 'critical'],
    ['f', 'high'],
    ['g', 'medium'],
  ].map(([id, severity]) => diagnosis(id ?? '', { severity: severity as Severity }));
  expect(technicalDiagnosisOrder(diagnoses).map((d) => d.id)).toEqual([
    'e',
    'c',
    'f',
    'g',
    'a',
    'b',
    'd',
  ]);
});
