import { expect, it } from 'vitest';
import type { Problem } from '../model/analysisRecords';
import { orderProblems } from './problemOrder';

it('orders problems by severity, then confidence, keeping ties in place', () => {
  const problems = [
    { id: 'a', severity: 'low', confidence: 99 },
    { id: 'b', severity: 'none', confidence: 100 },
    { id: 'c', severity: 'critical', confidence: 40 },
    { id: 'd', severity: 'high', confidence: 80 },
    { id: 'e', severity: 'high', confidence: 90 },
    { id: 'f', severity: 'unexpected', confidence: 100 },
    { id: 'g', severity: 'high', confidence: 90 },
  ] as unknown as Problem[];
  expect(orderProblems(problems).map((p) => p.id)).toEqual(['c', 'e', 'g', 'd', 'a', 'b', 'f']);
});
